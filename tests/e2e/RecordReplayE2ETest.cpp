// An autoplay campaign recorded with --record and replayed with
// --input from a fresh data folder posts the same messages at the same
// frames, and prints the same summary lines, whether the seed was given or
// drawn at launch, and on a screen with a safe area.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/e2e/AutoplayRun.h"

namespace {

namespace fs = std::filesystem;

TEST(RecordReplayE2E, ReplayOfARecordedCampaignPostsTheSameMessages) {
    const fs::path dir =
        fs::temp_directory_path() / ("rearguard-record-" + std::to_string(::getpid()));
    // A run given its seed, one that draws its own at launch (as a player's
    // does), and one on a screen with notches: the file carries the seed and
    // the safe area.
    for (const char* options : {"--seed 5 ", "", "--safe-area 0,60,0,90 "}) {
        SCOPED_TRACE(*options ? options : "seed drawn");
        fs::remove_all(dir);
        const fs::path record = dir / "session.jsonl";
        fs::create_directories(dir);
        // Two levels through the garage: the tutorial's taps and the first carousel walk are in it.
        const rg::test::AutoplayRun played = rg::test::RunGame(
            dir / "played", std::string("--autoplay --bot player ") + options +
                                "--levels 2 --record \"" + record.string() + "\"");
        ASSERT_EQ(played.exitCode, 0) << played.out;
        ASSERT_GT(played.trace.size(), 100u);

        // The file alone brings the seed, the levels and the length of the run.
        const rg::test::AutoplayRun replayed =
            rg::test::RunGame(dir / "replayed", "--input \"" + record.string() + "\"");
        fs::remove_all(dir);
        EXPECT_EQ(replayed.exitCode, 0) << replayed.out;
        EXPECT_EQ(replayed.out, played.out);
        ASSERT_EQ(replayed.trace.size(), played.trace.size());
        for (size_t i = 0; i < played.trace.size(); ++i) {
            ASSERT_EQ(replayed.trace[i], played.trace[i]) << "message " << i;
        }
    }
}

}  // namespace
