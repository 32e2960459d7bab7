/*
 * Checks that deployment values are read from Config/Deployment.json under the content root. The
 * fixture points the root at a temporary directory; tests write the file there, call Reload and
 * read the values through static getters. A last test without the fixture loads the shipped
 * content and checks that its values are filled in.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "game/core/config/OrbConfig.h"
#include "game/services/GameState.h"

namespace rg::game {
namespace {

struct OrbConfigTest : ::testing::Test {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("orbconfig_" + std::to_string(::getpid()));
    void SetUp() override {
        ResetGameState();
        std::filesystem::create_directories(dir / "Config");
        Resources::SetContentRoots({dir});
    }
    void TearDown() override {
        ResetGameState();
        std::filesystem::remove_all(dir);
    }
    void Write(const std::string& text) {
        std::ofstream(dir / "Config" / "Deployment.json") << text;
    }
};

TEST_F(OrbConfigTest, ValuesComeFromTheContentFile) {
    Write(R"({"AppID": "com.example.game",
              "StorePageFormat": "https://store.example/app?id={0}",
              "AdmobAppID": "app-1", "AdmobReward": "reward-2"})");
    OrbConfig::Reload();
    EXPECT_EQ(OrbConfig::AppID(), "com.example.game");
    EXPECT_EQ(OrbConfig::AdmobAppID(), "app-1");
    EXPECT_EQ(OrbConfig::AdmobReward(), "reward-2");
    // The {0} in StorePageFormat is replaced by AppID, and a fixed text follows the result.
    EXPECT_EQ(
        OrbConfig::ShareText(),
        "https://store.example/app?id=com.example.game \nIt's a fun racing and shooting game. \n "
        "Download it and have fun together!");
    EXPECT_STREQ(OrbConfig::M_ADS_REWARD_LOADED, "M_ADS_REWARD_LOADED");
}

TEST_F(OrbConfigTest, MissingOrBrokenFileIsLoggedAndLeavesValuesEmpty) {
    // Three failures in turn: no file at all, since the empty text is not written, then text that
    // does not parse, then an AppID of the wrong type.
    for (const char* text : {"", "{not json", R"({"AppID": 5})"}) {
        SCOPED_TRACE(text);
        std::filesystem::remove(dir / "Config" / "Deployment.json");
        if (*text) Write(text);
        log::Capture capture;
        OrbConfig::Reload();
        EXPECT_EQ(OrbConfig::AppID(), "");
        EXPECT_EQ(OrbConfig::AdmobReward(), "");
        EXPECT_FALSE(capture.lines().empty());
    }
}

TEST(OrbConfigShipped, TheGameContentHasTheDeploymentValues) {
    // Sets the roots itself, so a temporary root from another test cannot affect the result.
    Resources::SetContentRoots(Resources::DefaultContentRoots());
    OrbConfig::Reload();
    EXPECT_FALSE(OrbConfig::AppID().empty());
    EXPECT_FALSE(OrbConfig::AdmobAppID().empty());
    EXPECT_FALSE(OrbConfig::AdmobReward().empty());
    EXPECT_NE(OrbConfig::ShareText().find(OrbConfig::AppID()), std::string::npos);
}

}  // namespace
}  // namespace rg::game
