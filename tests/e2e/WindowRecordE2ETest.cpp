// A campaign played in a window and recorded replays headless exactly: the
// window's frames follow the clock, the seed is drawn at launch and the
// level end's video is closed by a tap, and the file carries all three.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/e2e/AutoplayRun.h"

namespace {

namespace fs = std::filesystem;

TEST(WindowRecordE2E, AWindowRunReplaysHeadlessWithTheSameMessages) {
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "xvfb-run is not installed";
    const fs::path dir =
        fs::temp_directory_path() / ("rearguard-window-record-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path record = dir / "session.jsonl";
    // Level 1 and its end screen, where the player bot watches the x3 video.
    // The display number is looked for from one of this process's own, so
    // that runs starting together do not race for the same free one.
    const std::string display = "xvfb-run -a -n " + std::to_string(100 + ::getpid() % 5000);
    const rg::test::AutoplayRun played = rg::test::RunExecutable(
        dir / "played", display,
        "--autoplay --bot player --levels 1 --record \"" + record.string() + "\"");
    ASSERT_EQ(played.exitCode, 0) << played.out;
    std::ifstream in(record);
    const std::string recorded((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    // It ran in a window: frames of their own length, a video nobody closes for the player.
    ASSERT_NE(recorded.find("\"step\""), std::string::npos)
        << "no frame steps: the run had no window";
    ASSERT_NE(recorded.find("\"unattended\":false"), std::string::npos);
    ASSERT_NE(recorded.find("\"seed\""), std::string::npos);

    const rg::test::AutoplayRun replayed =
        rg::test::RunGame(dir / "replayed", "--input \"" + record.string() + "\"");
    fs::remove_all(dir);
    EXPECT_EQ(replayed.exitCode, 0) << replayed.out;
    EXPECT_EQ(replayed.out, played.out);
    ASSERT_GT(played.trace.size(), 100u);
    ASSERT_EQ(replayed.trace.size(), played.trace.size());
    for (size_t i = 0; i < played.trace.size(); ++i) {
        ASSERT_EQ(replayed.trace[i], played.trace[i]) << "message " << i;
    }
}

}  // namespace
