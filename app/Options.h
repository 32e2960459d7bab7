#pragma once
// Command line of the rearguard executable.
#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace rg::app {

// The highest --level: the highest level the progress store keeps (checked
// where the level is applied), far inside the int range of the game's
// per-level formulas (enemy life, coin rewards).
inline constexpr int kMaxLevel = 100000;

struct Options {
    bool headless = false;
    std::optional<int> frames;  // run this many frames, then exit
    std::optional<unsigned long long> seed;
    std::optional<int> level;
    std::string dataDir;
    std::string contentDir;
    std::string lang;
    int screenWidth = 540;
    int screenHeight = 960;
    std::string screenshot;
    std::string dumpUi;  // --dump-ui: the UI's layout as JSON, written at exit
    bool autoplay = false;
    std::string bot = "player";  // garage policy of the autoplay bot: player or thrifty
    std::string record;          // write the run's pointer events in the --input format
    std::string report;          // --levels: one CSV row per battle
    std::string trace;
    std::string input;
    std::string scene;
    std::optional<int> levels;
    std::string services = "desktop";
    bool hasSafeArea = false;
    int safeArea[4] = {0, 0, 0, 0};  // left, bottom, right, top insets in pixels
    bool checkContent = false;
    bool dev = false;
    bool help = false;
    // Whether nobody sits at a screen (desktop videos then close by
    // themselves); not a command-line option: a replay takes it from the
    // recorded run, otherwise the run decides from its display.
    std::optional<bool> unattended;
    // When main began: the frame loop logs the time to the first frame.
    std::chrono::steady_clock::time_point startedAt = std::chrono::steady_clock::now();
};

struct ParseResult {
    Options options;
    std::string error;  // empty when the command line is valid
};

ParseResult ParseOptions(const std::vector<std::string>& args);
// The safe-area insets leave some of the screen between them.
bool SafeAreaFits(const Options& options);
const char* UsageText();

}  // namespace rg::app
