#pragma once
// The platform-neutral door to the phone that the game calls: a native tip
// (a toast), sharing, rating (the store's web page), the store app and the
// installed-app check.
#include <string>

#include "game/core/events/OrbSingletonMono.h"
#include "game/services/native/SharePicture.h"

namespace rg::game {

class PelNative : public OrbSingletonMono<PelNative> {
  public:
    // `title` and `oktext` are not shown: a toast has only the message.
    void NativeTip(const std::string& title, const std::string& message, const std::string& oktext);
    void NativeShare(const std::string& text, const SharePicture* texture);
    // Opens the store's web page of `_appid` (the configured page format).
    void AppEvalution(const std::string& _appid);
    void OpenStore(const std::string& appID);
    bool IsAppInstalled(const std::string& appID);
};

}  // namespace rg::game
