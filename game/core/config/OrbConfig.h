#pragma once
// Deployment values of the game: the store application id, the share text
// with the store page link, and the advert ids. They are read from
// "Config/Deployment.json" under the content roots the first time one is
// asked for (so --content can swap them), never compiled in.
#include <string>

namespace rg::game {

class OrbConfig {
  public:
    OrbConfig() = delete;

    static const std::string& AppID();
    // The store page link, a blank, a line break, the pitch, a line break,
    // a blank and the invitation.
    static const std::string& ShareText();
    static const std::string& AdmobAppID();
    static const std::string& AdmobReward();
    static const std::string& StorePageUrl();

    // Posted by the advert service when a rewarded video has loaded.
    static constexpr const char* M_ADS_REWARD_LOADED = "M_ADS_REWARD_LOADED";

    // Reads the file again (after the content roots changed; tests). A
    // missing or malformed file logs a line naming it and leaves the values
    // empty.
    static void Reload();
    // Forgets the values; the next one asked for reads the file again.
    static void Forget();

    static constexpr const char* kResourcePath = "Config/Deployment";
};

}  // namespace rg::game
