#pragma once
// Deployment values the services need besides those of OrbConfig: the
// store page format, the test-device id named by every advert request and
// the three leaderboard ids. They are read from "Config/Deployment.json"
// under the content roots on first use (never compiled in); a missing file
// or key logs an error and leaves the value empty.
#include <filesystem>
#include <string>

namespace rg::game {

struct DeploymentConfig {
    // "{0}" stands for the app id.
    std::string storePageFormat;
    std::string testDeviceId;
    std::string rankLevel;
    std::string rankEarnCoin;
    std::string rankConsumeCoin;

    // Reads `file`; returns false (and logs) when it is missing or not valid.
    bool LoadFile(const std::filesystem::path& file);

    // The values in use, loaded from the content on first use.
    static const DeploymentConfig& Current();
    // Reads the content's file again (after the content roots changed).
    static void Reload();
    // Forgets the values; the next Current() reads the file again.
    static void Forget();
    static constexpr const char* kResourcePath = "Config/Deployment";
};

}  // namespace rg::game
