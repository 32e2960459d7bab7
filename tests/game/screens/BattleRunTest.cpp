/*
 * Tests the path of a battle run from its input to its report. InputRecorder writes options and
 * frame steps as JSON lines; InputScript reads such lines back and feeds their pointer events to
 * Input, while ApplyRecordedOptions() fills in Options from them. At the other end BattleSummary
 * listens on the OrbEvents bus and reads the GameData counters into a BattleResult, which becomes
 * a summary line or a report row. The bus and the game data are shared by the whole process, so
 * tests that use them call ResetGameState() first and last.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <regex>

#include "app/BattleReport.h"
#include "app/BattleSession.h"
#include "app/BattleSummary.h"
#include "app/InputRecorder.h"
#include "app/InputScript.h"
#include "engine/core/Engine.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsStore.h"
#include "game/core/config/GameConfig.h"
#include "game/core/events/OrbEvents.h"
#include "game/core/progress/GameData.h"
#include "game/services/Services.h"
#include "tests/game/services/ServiceFixture.h"
#include "tests/support/CaseNames.h"

namespace rg::app {

struct SummaryCase {
    const char* what;
    // Filled by position: level, won, seconds, kills, quota, bullets and coins.
    BattleResult r;
    const char* line;
};

class BattleSummaryLine : public ::testing::TestWithParam<SummaryCase> {};

TEST_P(BattleSummaryLine, HasTheExactShape) {
    EXPECT_EQ(FormatSummaryLine(GetParam().r), GetParam().line);
}

// Seconds are rounded to one decimal, not cut: 10.04 prints as 10.0 and 95.36 as 95.4. A battle
// without a single kill or shot still prints all its fields, so a reader finds the same shape.
INSTANTIATE_TEST_SUITE_P(
    Results, BattleSummaryLine,
    ::testing::Values(SummaryCase{"won",
                                  {1, true, 10.04, 3, 3, 27, 24},
                                  "level=1 result=won time=10.0 kills=3/3 bullets=27 coins=24"},
                      SummaryCase{"lost",
                                  {12, false, 95.36, 7, 24, 180, 0},
                                  "level=12 result=lost time=95.4 kills=7/24 bullets=180 coins=0"},
                      SummaryCase{"nothing played",
                                  {2, false, 0, 0, 0, 0, 0},
                                  "level=2 result=lost time=0.0 kills=0/0 bullets=0 coins=0"}),
    rg::test::NameByWhat());

TEST(BattleSummaryLineShape, MatchesThePatternScriptsRead) {
    // std::regex_match has to cover the whole line, so extra text before or after the fields fails
    // as well. Seconds need exactly one decimal.
    const std::regex shape(
        R"(level=\d+ result=(won|lost) time=\d+\.\d kills=\d+/\d+ bullets=\d+ coins=\d+)");
    EXPECT_TRUE(std::regex_match(FormatSummaryLine({29, true, 1234.56, 70, 70, 900, 2100}), shape));
}

TEST(BattleSummaryListener, LeavesTheBusWithTheSummary) {
    using game::GameConfig;
    game::ResetGameState();
    game::OrbEvents& bus = game::OrbEvents::Instance();
    Engine engine;  // the summary reads the game clock
    // The names the summary is expected to listen to; a handler added to it under another name
    // belongs in this list too.
    const char* const heard[] = {GameConfig::M_UI_GAME_OVER, GameConfig::M_SHOW_BOSSTIP};
    {
        // Lives in its own block so that its destructor runs before the bus is examined again.
        BattleSummary summary(3);
        bus.PostEvent(GameConfig::M_UI_GAME_OVER, true);
        EXPECT_TRUE(summary.ended());
        for (const char* name : heard) EXPECT_EQ(bus.Find(name)->liveHandlerCount(), 1u) << name;
    }
    // A run of many levels makes a summary per battle: none of its handlers
    // stays registered, under any name.
    for (const char* name : heard) bus.PostEvent(name, false);
    // The posts just before also show that an event sent after the summary is gone reaches no
    // leftover handler. This total covers names outside the list as well.
    EXPECT_EQ(bus.handlerCount(), 0u);
    game::ResetGameState();
}

TEST(BattleReportRow, CarriesEveryFigureInTheHeadersOrder) {
    // The braces fill the figures of the summary line; those the report adds are set by name. The
    // four upgrades are all different, so two swapped columns would show.
    BattleResult r{7, false, 64.26, 12, 18, 140, 96};
    r.coinsAfter = 1530;
    r.gun = 3;
    r.upgrades[0] = 4;
    r.upgrades[1] = 2;
    r.upgrades[2] = 5;
    r.upgrades[3] = 1;
    r.videos = 2;
    r.longestEmpty = 1.34;
    EXPECT_EQ(FormatReportRow(9, r), "9,7,lost,64.3,12,18,140,96,1530,3,4,2,5,1,2,1.3");
    const std::string header = ReportHeader();
    // Fifteen commas make 16 columns, the number of values in the row above. A new figure needs
    // its place in both the header and the row.
    EXPECT_EQ(std::count(header.begin(), header.end(), ','), 15) << "one column a figure";
}

// The options lines --record writes: later ones add to earlier ones.
TEST(InputScriptParse, RecordedOptionsMerge) {
    InputScript s;
    std::string error;
    ASSERT_TRUE(
        InputScript::Parse("{\"options\": {\"seed\": 4, \"levels\": 3, \"screen\": \"720x1280\"}}\n"
                           "{\"frame\": 0, \"kind\": \"down\", \"x\": 1, \"y\": 2}\n"
                           "{\"options\": {\"frames\": 900}}\n",
                           s, &error))
        << error;
    // Options lines are kept apart from the events, so just the pointer line counts here.
    EXPECT_EQ(s.events().size(), 1u);
    // The seed comes from the first options line and must survive the second, which adds frames
    // without clearing what was read before.
    EXPECT_EQ(s.options()["seed"], 4);
    EXPECT_EQ(s.options()["frames"], 900);
    EXPECT_EQ(s.options()["screen"], "720x1280");
}

// Input that must be refused, with the complete message expected. The text may span several lines,
// as the line number in the message is part of the check.
struct ParseCase {
    const char* what;
    const char* text;
    const char* error;
};

// Shared by two sets of cases, Options for the settings and Lines for events and steps.
class InputScriptBadLine : public ::testing::TestWithParam<ParseCase> {};

// A bad line of a script or a recording is refused, naming the line.
TEST_P(InputScriptBadLine, IsRefusedNamingTheLine) {
    const ParseCase& c = GetParam();
    InputScript s;
    std::string error;
    EXPECT_FALSE(InputScript::Parse(c.text, s, &error)) << c.text;
    EXPECT_EQ(error, c.error);
}

// A value the game could not run with is refused with its line.
INSTANTIATE_TEST_SUITE_P(
    Options, InputScriptBadLine,
    ::testing::Values(ParseCase{"options not an object", "{\"options\": 3}",
                                "line 1: \"options\" must be an object"},
                      ParseCase{"level zero", "{\"options\": {\"level\": 0}}",
                                "line 1: option \"level\" must be a whole number >= 1"},
                      ParseCase{"negative frames", "{\"options\": {\"frames\": -5}}",
                                "line 1: option \"frames\" must be a whole number >= 0"},
                      ParseCase{"unknown services", "{\"options\": {\"services\": \"cloud\"}}",
                                "line 1: option \"services\" must be desktop or test"},
                      ParseCase{"dev not a bool", "{\"options\": {\"dev\": \"yes\"}}",
                                "line 1: option \"dev\" must be true or false"},
                      ParseCase{"unattended not a bool", "{\"options\": {\"unattended\": 1}}",
                                "line 1: option \"unattended\" must be true or false"},
                      ParseCase{"safe area of three", "{\"options\": {\"safe_area\": [0, 60, 0]}}",
                                "line 1: option \"safe_area\" must be four whole numbers >= 0"},
                      ParseCase{"a negative safe area",
                                "{\"options\": {\"safe_area\": [0, -1, 0, 9]}}",
                                "line 1: option \"safe_area\" must be four whole numbers >= 0"}),
    rg::test::NameByWhat());

// A recording brings its seed, level and options; what the command line
// gives wins.
TEST(RecordedOptions, FillWhatTheCommandLineLeftOpen) {
    // The process id in the name keeps test processes that run at the same time from using one
    // file.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() /
        ("rearguard-recorded-" + std::to_string(::getpid()) + ".jsonl");
    {
        // The inner block closes the stream, so the whole text is in the file before it is read.
        std::ofstream out(file);
        out << "{\"options\": {\"seed\": 8, \"level\": 6, \"levels\": 2, \"screen\": \"720x1280\", "
               "\"services\": \"test\", \"dev\": true, \"lang\": \"zh\", \"unattended\": false, "
               "\"safe_area\": [0, 60, 0, 90]}}\n"
               "{\"options\": {\"frames\": 4321}}\n";
    }
    Options fromFile;
    fromFile.input = file.string();
    std::string error;
    ASSERT_TRUE(ApplyRecordedOptions(fromFile, &error)) << error;
    EXPECT_EQ(fromFile.seed, 8u);
    EXPECT_EQ(fromFile.level, 6);
    EXPECT_EQ(fromFile.levels, 2);
    // Comes from the second options line, so the merging of lines also holds on this path.
    EXPECT_EQ(fromFile.frames, 4321);
    EXPECT_EQ(fromFile.screenWidth, 720);
    EXPECT_EQ(fromFile.screenHeight, 1280);
    EXPECT_EQ(fromFile.services, "test");
    EXPECT_TRUE(fromFile.dev);
    EXPECT_EQ(fromFile.lang, "zh");
    EXPECT_EQ(fromFile.unattended, false);
    EXPECT_TRUE(fromFile.hasSafeArea);
    // The insets keep the order of the list in the file, with 60 at index 1 and 90 at index 3.
    EXPECT_EQ(fromFile.safeArea[1], 60);
    EXPECT_EQ(fromFile.safeArea[3], 90);

    Options given;
    given.input = file.string();
    given.seed = 2;
    given.frames = 100;
    given.lang = "en";
    ASSERT_TRUE(ApplyRecordedOptions(given, &error)) << error;
    EXPECT_EQ(given.seed, 2u);
    EXPECT_EQ(given.frames, 100);
    EXPECT_EQ(given.lang, "en");
    // The level was left open on this side, so the recorded one still fills it although other
    // options were given.
    EXPECT_EQ(given.level, 6);

    // Insets that leave nothing of the screen the command line asks for are refused.
    Options small;
    small.input = file.string();
    // The screen given here replaces the recorded 720x1280 while the insets still come from the
    // file. Together 60 + 90 = 150 pixels exceed the height of 140, so the pair can be judged only
    // after merging.
    small.screenWidth = 200;
    small.screenHeight = 140;
    EXPECT_FALSE(ApplyRecordedOptions(small, &error));
    EXPECT_EQ(error, "the safe area leaves no room on a 200x140 screen");
    std::filesystem::remove(file);
}

// A run that goes on after the end (the next battle starting counts afresh)
// still reports the battle that ended; before the end, the counters so far.
// The balance is the one after the level end has paid the level's coins.
TEST(BattleSummaryCounters, AreThoseOfTheEndedBattleEvenOnceTheNextStarts) {
    game::ResetGameState();
    // An in-memory store keeps the coins added below out of any file.
    Prefs::Use(PrefsStore::OpenInMemory());
    Engine engine;
    game::GameData& data = game::GameData::Instance();
    // Sets the four counters as a battle in progress would, without running one.
    auto play = [&](int kills, int quota, int bullets, int coins) {
        data.EnemyCurrent(kills);
        data.EnemyTotal(quota);
        data.BulletUse(bullets);
        data.LevelRewardCoin(coins);
    };
    BattleSummary summary(1);
    play(2, 3, 20, 14);
    // No end event has come yet, so the result must follow the live counters.
    EXPECT_EQ(summary.Result().kills, 2);
    play(3, 3, 27, 24);
    game::OrbEvents::Instance().PostEvent(game::GameConfig::M_UI_GAME_OVER, true);
    // Paid after the end event, so a balance noted when that event arrives would lack these 24
    // coins.
    ASSERT_TRUE(data.AddCoins(24, false));
    const int paid = data.UserCoin();
    // Plays the part of the next battle. Had the summary kept reading the live counters, it would
    // now report 0 of 5 kills and one bullet.
    play(0, 5, 1, 0);
    const BattleResult r = summary.Result();
    EXPECT_EQ(r.coinsAfter, paid);
    EXPECT_TRUE(r.won);
    EXPECT_EQ(r.level, 1);
    EXPECT_EQ(r.kills, 3);
    EXPECT_EQ(r.quota, 3);
    EXPECT_EQ(r.bullets, 27);
    EXPECT_EQ(r.coins, 24);
    game::ResetGameState();
}

TEST(InputScriptParse, ReadsFramesTimesKindsAndFingers) {
    InputScript s;
    std::string error;
    ASSERT_TRUE(InputScript::Parse(
        "# a tap and a drag\n"
        "{\"frame\": 3, \"kind\": \"down\", \"x\": 540, \"y\": 700}\n"
        "\n"
        "{\"time\": 0.5, \"kind\": \"move\", \"x\": 560.5, \"y\": 710, \"id\": 1}\n"
        "{\"frame\": 40, \"kind\": \"up\", \"x\": 560, \"y\": 710}\n"
        "{\"frame\": 41, \"kind\": \"cancel\", \"x\": 560, \"y\": 710}\n",
        s, &error))
        << error;
    // Six lines give four events: the line starting with # and the blank one are skipped.
    ASSERT_EQ(s.events().size(), 4u);
    EXPECT_EQ(s.events()[0].frame, 3);
    EXPECT_EQ(s.events()[0].event.kind, PointerEvent::Kind::Down);
    // A line is placed either by frame or by seconds, and both sorts may stand in one script.
    EXPECT_DOUBLE_EQ(s.events()[1].time, 0.5);
    EXPECT_EQ(s.events()[1].event.pointerId, 1);
    EXPECT_FLOAT_EQ(s.events()[1].event.position.x, 560.5f);
    EXPECT_EQ(s.events()[2].event.kind, PointerEvent::Kind::Up);
    EXPECT_EQ(s.events()[3].event.kind, PointerEvent::Kind::Cancel);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, InputScriptBadLine,
    ::testing::Values(
        ParseCase{"an unknown kind", "{\"frame\": 1, \"kind\": \"tap\", \"x\": 1, \"y\": 1}",
                  "line 1: \"kind\" must be down, move, up or cancel"},
        ParseCase{"neither frame nor time, on line 2", "\n{\"kind\": \"down\", \"x\": 1, \"y\": 1}",
                  "line 2: needs exactly one of \"frame\" and \"time\""},
        ParseCase{"both frame and time",
                  "{\"frame\": 1, \"time\": 2, \"kind\": \"down\", \"x\": 1, \"y\": 1}",
                  "line 1: needs exactly one of \"frame\" and \"time\""},
        ParseCase{"a negative frame", "{\"frame\": -1, \"kind\": \"down\", \"x\": 1, \"y\": 1}",
                  "line 1: \"frame\" must be a whole number >= 0"},
        ParseCase{"x as a string", "{\"frame\": 1, \"kind\": \"down\", \"x\": \"1\", \"y\": 1}",
                  "line 1: needs numbers \"x\" and \"y\""},
        ParseCase{"not a JSON object", "frame 1 down", "line 1: not a JSON object"},
        // Wrong JSON types and numbers past what the fields hold are refused, not thrown.
        ParseCase{"kind as a number", "{\"frame\": 0, \"kind\": 5}",
                  "line 1: \"kind\" must be down, move, up or cancel"},
        ParseCase{"a frame past 32 bits",
                  "{\"frame\": 2147483648, \"kind\": \"down\", \"x\": 1, \"y\": 1}",
                  "line 1: \"frame\" must be a whole number >= 0"},
        ParseCase{"a frame past 64 bits",
                  "{\"frame\": 18446744073709551615, \"kind\": \"down\", \"x\": 1, \"y\": 1}",
                  "line 1: \"frame\" must be a whole number >= 0"},
        ParseCase{"a fractional frame", "{\"frame\": 1.5, \"kind\": \"down\", \"x\": 1, \"y\": 1}",
                  "line 1: \"frame\" must be a whole number >= 0"},
        ParseCase{"time as a string",
                  "{\"time\": \"soon\", \"kind\": \"down\", \"x\": 1, \"y\": 1}",
                  "line 1: \"time\" must be a number >= 0"},
        ParseCase{"x past a float", "{\"frame\": 1, \"kind\": \"down\", \"x\": 1e300, \"y\": 1}",
                  "line 1: needs numbers \"x\" and \"y\""},
        ParseCase{"a negative id",
                  "{\"frame\": 1, \"kind\": \"down\", \"x\": 1, \"y\": 1, \"id\": -1}",
                  "line 1: \"id\" must be a whole number >= 0"},
        ParseCase{"an id past 32 bits",
                  "{\"frame\": 1, \"kind\": \"down\", \"x\": 1, \"y\": 1, \"id\": 4294967296}",
                  "line 1: \"id\" must be a whole number >= 0"},
        // A frame's time step: by frame only, alone, above 0 and at most an hour.
        ParseCase{"a step with a time", "{\"time\": 1, \"step\": 0.02}",
                  "line 1: a \"step\" line takes a \"frame\", and no \"time\" or \"kind\""},
        ParseCase{"a step with a kind",
                  "{\"frame\": 1, \"step\": 0.02, \"kind\": \"down\", \"x\": 1, \"y\": 1}",
                  "line 1: a \"step\" line takes a \"frame\", and no \"time\" or \"kind\""},
        ParseCase{"a zero step", "{\"frame\": 1, \"step\": 0}",
                  "line 1: \"step\" must be a number of seconds above 0 and at most 3600"},
        ParseCase{"a step over an hour", "{\"frame\": 1, \"step\": 3600.5}",
                  "line 1: \"step\" must be a number of seconds above 0 and at most 3600"},
        ParseCase{"a step as a string", "{\"frame\": 1, \"step\": \"fast\"}",
                  "line 1: \"step\" must be a number of seconds above 0 and at most 3600"}),
    rg::test::NameByWhat());

// A window's frames follow the clock: the recording holds each step that is
// not the fixed one, and the script gives back exactly the float that ran.
TEST(RecordedSteps, ComeBackExactlyAndOnlyWhereTheyDifferFromTheFixedStep) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("rearguard-steps-" + std::to_string(::getpid()) + ".jsonl");
    // The third is a scene loading on a busy machine.
    const float steps[] = {kFixedFrameTime, 0.0171234567f,   2.5f,
                           1.0f / 3.0f,     kFixedFrameTime, 0.0166f};
    {
        InputRecorder recorder;
        std::string error;
        ASSERT_TRUE(recorder.Open(file.string(), Options{}, &error)) << error;
        // Hands over every step, the fixed ones too; leaving those out is the recorder's work.
        for (int frame = 0; frame < int(std::size(steps)); ++frame)
            recorder.CaptureStep(frame, steps[frame]);
        // Closed with the number of frames, which becomes the last line of the file.
        recorder.Close(int(std::size(steps)));
    }
    std::ifstream in(file);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Two of the six steps equal the fixed one and must leave no line.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 6)
        << text;  // options, four steps, frames
    InputScript script;
    std::string error;
    ASSERT_TRUE(InputScript::Load(file.string(), script, &error)) << error;
    for (int frame = 0; frame < int(std::size(steps)); ++frame) {
        // Compared exactly and not within a margin, because a step that differs in its last bit
        // could make a replay drift from the recorded run. Frames 0 and 4 have no line and get the
        // fallback passed in.
        EXPECT_EQ(script.StepAt(frame, kFixedFrameTime), steps[frame]) << "frame " << frame;
    }
    // A frame past the recording returns the caller's fallback, here a value that differs from the
    // fixed step to show where it comes from.
    EXPECT_EQ(script.StepAt(99, 0.5f), 0.5f);
    std::filesystem::remove(file);
}

TEST(InputScriptFeed, PushesEachEventOnceWhenDueInFileOrder) {
    InputScript s;
    ASSERT_TRUE(
        InputScript::Parse("{\"frame\": 2, \"kind\": \"down\", \"x\": 10, \"y\": 20}\n"
                           "{\"time\": 0.05, \"kind\": \"move\", \"x\": 30, \"y\": 20}\n"
                           "{\"frame\": 2, \"kind\": \"up\", \"x\": 30, \"y\": 20}\n",
                           s, nullptr));
    // Empties the pointer events of the frame before, so each count below covers the feeds since
    // then.
    Input::BeginFrame();
    // At 0.2 seconds the second event is already due by its time, but the first waits for frame 2.
    s.Feed(1, 0.2);
    EXPECT_TRUE(Input::pointerEvents().empty());  // the first event holds the rest back
    // Frame 2 releases the first event. The second needs 0.05 seconds and only 0.01 have passed,
    // so it also holds back the third, whose frame has come.
    s.Feed(2, 0.01);
    ASSERT_EQ(Input::pointerEvents().size(), 1u);
    Input::BeginFrame();
    // Once the time is reached, both waiting events arrive in one feed, in the order of the file.
    s.Feed(3, 0.06);
    ASSERT_EQ(Input::pointerEvents().size(), 2u);
    EXPECT_EQ(Input::pointerEvents()[1].kind, PointerEvent::Kind::Up);
    Input::BeginFrame();
    // A frame and time far beyond the script must not bring any event a second time.
    s.Feed(100, 10);
    EXPECT_TRUE(Input::pointerEvents().empty());
    EXPECT_TRUE(s.finished());
}

TEST(BattleSessionFrames, AHugeLevelsCountCapsTheAutoplayRunAtTheIntRange) {
    game::ResetGameState();
    game::Services::InstallTest();
    Prefs::Use(PrefsStore::OpenInMemory());
    {
        // The engine and the sessions end with this block, before the game state is reset.
        Engine engine;
        Options o;
        o.autoplay = true;
        o.levels = 3;
        // The frame limit of an unattended run grows with the number of levels, one cap for each.
        EXPECT_EQ(BattleSession(o, engine).LoopOptions().frames,
                  3 * BattleSession::kAutoplayFrameCap);
        // Multiplied in int, this count would overflow, so the limit must stop at the largest int
        // instead.
        o.levels = std::numeric_limits<int>::max();
        EXPECT_EQ(BattleSession(o, engine).LoopOptions().frames, std::numeric_limits<int>::max());
    }
    game::ResetGameState();
}

}  // namespace rg::app
