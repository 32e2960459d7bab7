/*
 * Checks language detection, screen scaling, and path and file helpers. Locale codes become
 * language values, taken from a table, from the environment or from a configured override. The
 * remaining tests use an OrbGlobal component in a bare scene; it reads the screen shape when
 * constructed, and its file helpers either call back at once or finish on later frames.
 * Environment, language override and screen size are process-wide state that the calls under test
 * read, so they are set just before those calls.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "game/core/Foundation.h"
#include "game/core/global/OrbGlobal.h"
#include "game/core/text/SystemLanguage.h"
#include "game/services/GameState.h"
#include "tests/support/CaseNames.h"

namespace rg::game {
namespace {

// A locale code as the platform reports it, the language it names and
// whether that language is Chinese.
struct LocaleCode {
    const char* code;
    SystemLanguage expected;
    bool chinese;
};
// gtest finds this by argument lookup, and failures then show the code instead of the raw bytes of
// the struct.
void PrintTo(const LocaleCode& row, std::ostream* os) { *os << row.code; }

class DeviceLanguageCode : public ::testing::TestWithParam<LocaleCode> {};

TEST_P(DeviceLanguageCode, MapsToThePlatformNumbering) {
    const LocaleCode& c = GetParam();
    EXPECT_EQ(DeviceLanguage::FromCode(c.code), c.expected);
    EXPECT_EQ(DeviceLanguage::IsChinese(DeviceLanguage::FromCode(c.code)), c.chinese);
}

// Rows cover both separators, encoding suffixes, a modifier and upper case. Plain zh and zh_CN
// give simplified Chinese, TW and Hant give traditional, "C" counts as English, and the made-up xx
// gives Unknown.
INSTANTIATE_TEST_SUITE_P(
    Locales, DeviceLanguageCode,
    ::testing::Values(LocaleCode{"zh", SystemLanguage::ChineseSimplified, true},
                      LocaleCode{"zh_CN.UTF-8", SystemLanguage::ChineseSimplified, true},
                      LocaleCode{"zh_TW", SystemLanguage::ChineseTraditional, true},
                      LocaleCode{"zh-Hant-HK", SystemLanguage::ChineseTraditional, true},
                      LocaleCode{"en", SystemLanguage::English, false},
                      LocaleCode{"en_US.UTF-8", SystemLanguage::English, false},
                      LocaleCode{"C", SystemLanguage::English, false},
                      LocaleCode{"de", SystemLanguage::German, false},
                      LocaleCode{"fr_FR@euro", SystemLanguage::French, false},
                      LocaleCode{"JA", SystemLanguage::Japanese, false},
                      LocaleCode{"xx", SystemLanguage::Unknown, false}),
    [](const ::testing::TestParamInfo<LocaleCode>& info) {
        // gtest accepts letters, digits and underscores in case names, while codes such as
        // zh-Hant-HK and fr_FR@euro contain other characters.
        return rg::test::CaseName(info.param.code);
    });

TEST(DeviceLanguage, NumbersFollowThePlatformNumbering) {
    // Pinned as numbers, since a value inserted into the enum could shift them without any compile
    // error.
    EXPECT_EQ(int(SystemLanguage::Chinese), 6);
    EXPECT_EQ(int(SystemLanguage::English), 10);
    EXPECT_EQ(int(SystemLanguage::ChineseSimplified), 40);
    EXPECT_EQ(int(SystemLanguage::ChineseTraditional), 41);
    // The generic value counts as Chinese too, although no row of the table above maps to it.
    EXPECT_TRUE(DeviceLanguage::IsChinese(SystemLanguage::Chinese));
}

TEST(DeviceLanguage, LangOptionOverridesTheDetectedLanguage) {
    ConfigureFoundation({.lang = "zh"});
    EXPECT_EQ(DeviceLanguage::Current(), SystemLanguage::ChineseSimplified);
    ConfigureFoundation({.lang = "de"});
    EXPECT_EQ(DeviceLanguage::Current(), SystemLanguage::German);
    // Without this the German override would stay in force for later tests; once it is cleared,
    // Current falls back to Detect.
    DeviceLanguage::ClearOverride();
    EXPECT_EQ(DeviceLanguage::Current(), DeviceLanguage::Detect());
}

TEST(DeviceLanguage, DetectReadsTheLocaleEnvironmentInOrder) {
    const char* names[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    // Copied into strings, because a pointer from getenv may become invalid once the environment
    // is changed.
    std::vector<std::pair<std::string, std::string>> saved;
    for (const char* n : names) {
        if (const char* v = std::getenv(n)) saved.emplace_back(n, v);
        ::unsetenv(n);
    }
    EXPECT_EQ(DeviceLanguage::Detect(), SystemLanguage::English) << "nothing set";
    ::setenv("LANG", "de_DE.UTF-8", 1);
    EXPECT_EQ(DeviceLanguage::Detect(), SystemLanguage::German);
    ::setenv("LANGUAGE", "zh_TW:en", 1);
    // LANGUAGE wins over LANG, which is still de_DE, and the first entry of its colon list is
    // used, so zh_TW:en gives traditional Chinese.
    EXPECT_EQ(DeviceLanguage::Detect(), SystemLanguage::ChineseTraditional);
    // Cleared before restoring, so variables that were unset at the start end up unset again.
    for (const char* n : names) ::unsetenv(n);
    for (const auto& [n, v] : saved) ::setenv(n.c_str(), v.c_str(), 1);
}

// OrbGlobal lives on a game object, so an engine and a loaded scene have to be in place before a
// test asks for it.
struct OrbGlobalTest : ::testing::Test {
    Engine engine;
    void SetUp() override {
        ResetGameState();
        engine.scenes().Register(0, "main", nullptr);
        engine.scenes().LoadSceneNow(0);
    }
    void TearDown() override { ResetGameState(); }
};

// A screen shape measured against the 9:16 design: whether the game counts
// it as wide, and the scale it derives from it.
struct ScreenShape {
    const char* what;
    int w, h;
    bool wide;
    float scale;
};
void PrintTo(const ScreenShape& row, std::ostream* os) { *os << row.what; }

// WithParamInterface adds a table row to the existing fixture, which keeps its engine and scene
// set-up.
class OrbGlobalShape : public OrbGlobalTest, public ::testing::WithParamInterface<ScreenShape> {};

TEST_P(OrbGlobalShape, AgainstTheNineBySixteenDesign) {
    const ScreenShape& c = GetParam();
    Screen::SetSize(c.w, c.h);
    OrbGlobal g;  // takes the shape when constructed
    EXPECT_EQ(g.isWidthScreen(), c.wide);
    // Both flags are expected to hold the same value for these shapes, although their names
    // suggest opposites.
    EXPECT_EQ(g.isHeighScreen(), c.wide);
    EXPECT_NEAR(g.screenScale(), c.scale, 1e-4f);
    EXPECT_EQ(g.originScreenSize, (std::pair<int, int>{c.w, c.h}));
}

// The scale is width / height divided by 9 / 16: 1080 / 2340 = 0.4615, over 0.5625, gives 0.8205,
// and 1536 / 2048 = 0.75 gives 1.3333. The wide flag goes with a scale below 1 and is clear at
// exactly 1.
INSTANTIATE_TEST_SUITE_P(Shapes, OrbGlobalShape,
                         ::testing::Values(ScreenShape{"a tall phone", 1080, 2340, true, 0.8205f},
                                           ScreenShape{"a 3:4 tablet", 1536, 2048, false, 1.3333f},
                                           ScreenShape{"the design shape itself", 1080, 1920, false,
                                                       1.0f}),
                         rg::test::NameByWhat());

TEST_F(OrbGlobalTest, IsChineseFollowsTheLanguageAndResolutionScaleTruncates) {
    OrbGlobal* g = OrbGlobal::Instance();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->gameObject().name(), "OrbGlobal");
    // Asked again after another override, so the answer has to follow the current language and not
    // the first one seen.
    DeviceLanguage::SetOverride(SystemLanguage::ChineseTraditional);
    EXPECT_TRUE(g->IsChinese());
    DeviceLanguage::SetOverride(SystemLanguage::French);
    EXPECT_FALSE(g->IsChinese());
    EXPECT_TRUE(g->IsMoblie());

    // The odd height shows the truncation: 1921 * 0.5 = 960.5 becomes 960, while 1080 * 0.5 is
    // exactly 540.
    g->originScreenSize = {1080, 1921};
    g->SetScreenResolutionScale(0.5f);
    EXPECT_EQ(Screen::width(), 540);
    EXPECT_EQ(Screen::height(), 960);
}

TEST_F(OrbGlobalTest, PathHelpers) {
    OrbGlobal* g = OrbGlobal::Instance();
    // A fixed root makes the expected bundle path independent of where the game is installed.
    g->m_sStreamingAssetsPath = "/pkg";
    EXPECT_EQ(g->GetABPath("ui"), "/pkg/AssetBundle/ui_android");
    // The suffix depends on state that UpdateLanguage fills: the same call gives help.json before
    // it and help_en.json after it.
    EXPECT_EQ(g->GetMulLanguageJson("Texts/help"), "Texts/help.json");
    g->UpdateLanguage();
    EXPECT_EQ(g->GetMulLanguageJson("Texts/help"), "Texts/help_en.json");
    ConfigureFoundation({.dataFolder = "/tmp/player-data"});
    EXPECT_EQ(g->WritePath(), "/tmp/player-data");
}

TEST_F(OrbGlobalTest, FileReadsCallBackWithTheTextOrLogAndCallNothing) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("orbglobal_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string file = (dir / "data.json").string();
    // The temporary stream closes at the end of the statement, so the text is on disk before it is
    // read.
    std::ofstream(file) << "{\"a\": 1}";
    const std::string empty = (dir / "empty.txt").string();
    std::ofstream(empty).flush();

    OrbGlobal* g = OrbGlobal::Instance();
    std::vector<std::string> got;
    auto keep = [&](const std::string& t) { got.push_back(t); };
    g->GetFileString(file, keep);
    // An empty file is still a successful read and calls back with an empty string, unlike a
    // missing one.
    g->GetFileStringForIos(empty, keep);
    EXPECT_EQ(got, (std::vector<std::string>{"{\"a\": 1}", ""}));

    got.clear();
    log::Capture capture;
    g->GetFileString((dir / "missing").string(), keep);  // absent: silently nothing
    g->GetFileString(dir.string(), keep);                // present but unreadable
    EXPECT_TRUE(got.empty());
    // A directory passes as an existing path but yields no text, so it has to be named in the log.
    EXPECT_TRUE(capture.Contains(dir.string()));

    // The request finishes on a later frame, for a path or a file:// address.
    g->StringFromStreaming(file, keep);
    g->StringFromStreaming("file://" + file, keep);
    g->StringFromStreaming("jar:file:///nowhere!/assets/x", keep);
    // No callback may run inside the request itself, so a caller can finish its own work first.
    EXPECT_TRUE(got.empty());
    engine.Tick(1.0f / 60);
    engine.Tick(1.0f / 60);
    // Two of the three requests deliver. The jar address calls back nothing and is named in the
    // log instead.
    EXPECT_EQ(got, (std::vector<std::string>{"{\"a\": 1}", "{\"a\": 1}"}));
    EXPECT_TRUE(capture.Contains("jar:file:///nowhere!/assets/x"));
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace rg::game
