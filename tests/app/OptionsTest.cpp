/*
 * Pins down how a list of command-line arguments becomes either filled-in options or an error
 * text. An empty error means success, so the tests look at that before relying on the values.
 * Together they cover accepted values, malformed input, options with a missing value, limits that
 * depend on the screen size, and the defaults.
 */
#include <gtest/gtest.h>

#include "app/Options.h"

namespace rg::app {

TEST(Options, ReadsEveryValuedOption) {
    // --seed=9 uses the inline form while the other valued options take the next argument, so both
    // forms are read in one command line.
    const auto r = ParseOptions(
        {"--headless", "--frames",   "600",         "--seed=9",  "--level",    "3",
         "--screen",   "1080x1920",  "--safe-area", "0,34,0,44", "--services", "test",
         "--lang",     "zh",         "--levels",    "5",         "--trace",    "t.jsonl",
         "--dev",      "--autoplay", "--bot",       "thrifty",   "--record",   "r.jsonl",
         "--report",   "b.csv",      "--dump-ui",   "ui.json"});
    // Stops here on a refusal, so its message is not buried under a mismatch for each value.
    ASSERT_EQ(r.error, "");
    const Options& o = r.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 600);
    EXPECT_EQ(o.seed, 9u);
    EXPECT_EQ(o.level, 3);
    EXPECT_EQ(o.screenWidth, 1080);
    EXPECT_EQ(o.screenHeight, 1920);
    EXPECT_TRUE(o.hasSafeArea);
    // Only the second and fourth insets are non-zero, at indexes 1 and 3, so a swapped order would
    // show.
    EXPECT_EQ(o.safeArea[1], 34);
    EXPECT_EQ(o.safeArea[3], 44);
    EXPECT_EQ(o.services, "test");
    EXPECT_EQ(o.lang, "zh");
    EXPECT_EQ(o.levels, 5);
    EXPECT_EQ(o.trace, "t.jsonl");
    EXPECT_TRUE(o.dev);
    EXPECT_TRUE(o.autoplay);
    EXPECT_EQ(o.dumpUi, "ui.json");
    EXPECT_EQ(o.bot, "thrifty");
    EXPECT_EQ(o.record, "r.jsonl");
    EXPECT_EQ(o.report, "b.csv");
}

TEST(Options, RejectsMalformedCommandLines) {
    // Each row holds one mistake: an unknown name, a missing or empty value, trailing characters,
    // a number out of range, too few parts, an unlisted choice, a value given to a switch, or a
    // stray word.
    const std::vector<std::vector<std::string>> bad = {
        {"--no-such-option"},
        {"--frames"},
        {"--frames", "-1"},
        {"--frames", "10x"},
        {"--level", "0"},
        {"--screen", "540"},
        {"--screen", "0x960"},
        {"--safe-area", "1,2,3"},
        {"--safe-area", "1,2,3,x"},
        {"--services", "cloud"},
        {"--headless=yes"},
        {"stray"},
        {"--seed", ""},
        {"--bot", "cheater"},
        {"--record", ""},
        {"--level", "100001"},
        {"--level", "2147483647"},
    };
    for (const auto& args : bad) {
        EXPECT_NE(ParseOptions(args).error, "")
            << args[0] << (args.size() > 1 ? " " + args[1] : "");
    }
    // The highest level accepted; 100001 is among the refused rows above, so the two fix the limit
    // from both sides.
    EXPECT_EQ(ParseOptions({"--level", "100000"}).options.level, 100000);
}

TEST(Options, AnOptionIsNeverTakenForTheValueOfAnother) {
    for (const char* name :
         {"--data-dir", "--content", "--trace", "--input", "--frames", "--safe-area"}) {
        // If the option took --headless as its value, a text option such as --trace would accept
        // it and the switch would be lost without an error. The exact message also proves that the
        // first option is the one blamed.
        const auto r = ParseOptions({name, "--headless", "--frames", "5"});
        EXPECT_EQ(r.error, std::string("missing value for ") + name);
    }
    // Given inline, a value may start with dashes.
    const auto inlined = ParseOptions({"--data-dir=--odd-folder"});
    EXPECT_EQ(inlined.error, "");
    EXPECT_EQ(inlined.options.dataDir, "--odd-folder");
}

TEST(Options, SafeAreaMustLeaveRoomOnTheScreen) {
    struct Case {
        std::vector<std::string> args;
        bool ok;
    };
    // Opposite insets are added and must stay below the screen size. On the default width of 540,
    // 269 + 270 = 539 leaves one pixel, while 270 + 270 leaves none. An inset of 1000 exceeds the
    // default height of 960 but fits the 2340 given later in the same command line.
    for (const Case& c : {
             Case{{"--safe-area", "0,34,0,44"}, true},
             Case{{"--safe-area", "269,0,270,0"}, true},  // one pixel left of 540
             Case{{"--safe-area", "270,0,270,0"}, false},
             Case{{"--safe-area", "0,960,0,0"}, false},
             Case{{"--safe-area", "2147483647,0,2147483647,0"},
                  false},  // the sum passes the int range
             // Checked against the final --screen, whichever comes first.
             Case{{"--safe-area", "0,1000,0,0", "--screen", "1080x2340"}, true},
             Case{{"--screen", "100x100", "--safe-area", "0,50,0,50"}, false},
         }) {
        const auto r = ParseOptions(c.args);
        EXPECT_EQ(r.error.empty(), c.ok) << c.args[1] << ": " << r.error;
        if (!c.ok) {
            // The refusal must name this option, so an error about --screen would not count as a
            // pass.
            EXPECT_NE(r.error.find("--safe-area"), std::string::npos) << r.error;
        }
    }
}

TEST(Options, DefaultsArePortraitAndDesktopServices) {
    const auto r = ParseOptions({});
    EXPECT_EQ(r.error, "");
    EXPECT_EQ(r.options.screenWidth, 540);
    EXPECT_EQ(r.options.screenHeight, 960);
    EXPECT_EQ(r.options.services, "desktop");
    EXPECT_EQ(r.options.bot, "player");
    // Frames stays unset rather than zero, so callers can tell that no limit was given.
    EXPECT_FALSE(r.options.frames.has_value());
}

}  // namespace rg::app
