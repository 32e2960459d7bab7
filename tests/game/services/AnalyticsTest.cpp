/*
 * Checks analytics from three sides: the events that OrbAnalysis hands to the recording test
 * backend, the lines DesktopAnalytics writes to disk, and the backend StartServices picks for a
 * name. The first group reads the recorded list from the service fixture. The others work in
 * temporary folders of their own, which they remove at the end.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "game/services/analytics/DesktopAnalytics.h"
#include "tests/game/services/ServiceFixture.h"

namespace rg::game {
namespace {

using Event = TestAnalytics::Event;

class OrbAnalysisTest : public test::ServiceFixture {};

TEST_F(OrbAnalysisTest, InitialLogsAppOpenOnce) {
    OrbAnalysis* analysis = OrbAnalysis::Instance();
    analysis->Initial();
    analysis->Initial();
    EXPECT_EQ(services.analytics->events, (std::vector<Event>{{"app_open", {}, 0}}));
}

// An event given by name alone is recorded with "count" and 1, while a name passed in, such as
// "Count", keeps its capital. The tutorial events carry no parameter name and the value 0.
TEST_F(OrbAnalysisTest, EachFormSendsItsOwnParameterName) {
    OrbAnalysis* analysis = OrbAnalysis::Instance();
    analysis->EventCustom("Click_Set");
    analysis->EventCustom("Click_Gun_Damage", "Count", 1);
    analysis->EventCustom("Level_Start", "Level", 7);
    analysis->EventTutorialBegin();
    analysis->EventTutorialEnd();
    EXPECT_EQ(services.analytics->events, (std::vector<Event>{{"Click_Set", "count", 1},
                                                              {"Click_Gun_Damage", "Count", 1},
                                                              {"Level_Start", "Level", 7},
                                                              {"tutorial_begin", {}, 0},
                                                              {"tutorial_complete", {}, 0}}));
}

TEST(DesktopAnalytics, AppendsOneJsonLinePerEventAcrossRestarts) {
    std::string dir = (std::filesystem::temp_directory_path() / "rg-analytics-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so dir must be a writable string and holds the
    // real folder name afterwards.
    ASSERT_TRUE(mkdtemp(dir.data()));
    const auto file = std::filesystem::path(dir) / DesktopAnalytics::kFileName;
    {
        // The block ends this writer before the next one opens the same path, which is how a
        // restart is played.
        DesktopAnalytics analytics(file);
        analytics.LogEvent("app_open");
        analytics.LogEvent("Click_Set", "count", 1);
    }
    {
        DesktopAnalytics analytics(file);  // a second run appends
        analytics.LogEvent("Level_Start", "Level", 12);
        // A raw newline would split this event over two lines, so parsing would fail; it has to be
        // escaped within the JSON.
        analytics.LogEvent("Name \"with\" quotes\nand a newline", "Count", 1);
    }
    std::ifstream in(file);
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0]["event"], "app_open");
    // An event without a parameter still has a "params" entry, and it is empty.
    EXPECT_TRUE(lines[0]["params"].empty());
    EXPECT_EQ(lines[1]["params"], (nlohmann::json{{"count", 1}}));
    EXPECT_EQ(lines[2]["event"], "Level_Start");
    EXPECT_EQ(lines[2]["params"]["Level"], 12);
    EXPECT_EQ(lines[3]["event"], "Name \"with\" quotes\nand a newline");
    for (const auto& line : lines) {
        // Only the event, its parameter and the time: nothing about the player.
        EXPECT_EQ(line.size(), 3u) << line.dump();
        // Twenty characters is the length of a stamp such as 2001-02-03T04:05:06Z; the length is
        // checked, not the form.
        EXPECT_EQ(line["time"].get<std::string>().size(), 20u) << line.dump();
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace rg::game

namespace rg::game {
namespace {

TEST(ServiceSelection, OnlyDesktopAndTestAreKnown) {
    std::string dir = (std::filesystem::temp_directory_path() / "rg-select-XXXXXX").string();
    ASSERT_TRUE(mkdtemp(dir.data()));
    // An unknown name is refused with false.
    EXPECT_FALSE(StartServices("cloud", dir, true));
    EXPECT_TRUE(StartServices("test", dir, true));
    EXPECT_NE(dynamic_cast<TestAnalytics*>(&Services::Analytics()), nullptr);
    EXPECT_TRUE(std::filesystem::is_empty(dir)) << "test backends write nothing";
    EXPECT_TRUE(StartServices("desktop", dir, true));
    Services::Analytics().LogEvent("Click_Rate", "count", 1);
    EXPECT_NE(dynamic_cast<DesktopAnalytics*>(&Services::Analytics()), nullptr);
    // The desktop backends are uninstalled before their folder is inspected and deleted.
    Services::Uninstall();
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(dir) / "analytics.jsonl"));
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace rg::game
