// What the executable loads on its way to the first frame, as the dynamic
// loader reports it (LD_DEBUG=files names every library it maps): runs
// without a window never load the audio mixer and its codec libraries; a
// window's game loads it only after its first frame is on screen.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "tests/e2e/TestFolder.h"

namespace {

struct LoadedRun {
    int exitCode = -1;
    std::string log;  // the game's log and the loader's lines, as they came
};

class ColdStartE2E : public rg::test::TestFolder {
  protected:
    ColdStartE2E() : TestFolder("rearguard-cold-start-") {}

    LoadedRun Run(const std::string& launcher, const std::string& args) {
        const std::string out = (dir / "out.txt").string();
        // The launcher (a virtual display) starts env, so only the game reports.
        const std::string cmd = launcher + " env LD_DEBUG=files SDL_AUDIODRIVER=dummy \"" +
                                RG_REARGUARD_EXE + "\" " + args + " --services test --data-dir \"" +
                                (dir / "data").string() + "\" > \"" + out + "\" 2>&1";
        LoadedRun r;
        const int status = std::system(cmd.c_str());
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.log = rg::test::ReadWholeFile(out);
        return r;
    }
};

// Where the loader first mapped a file whose name starts with `library`
// (std::string::npos: never).
size_t LoadedAt(const std::string& log, const std::string& library) {
    return log.find("file=" + library);
}

TEST_F(ColdStartE2E, RunsWithoutAWindowNeverLoadTheMixer) {
    const struct {
        const char* what;
        std::string args;
    } cases[] = {
        {"headless", "--headless --frames 5"},
        {"offscreen screenshot",
         "--frames 2 --screen 270x480 --screenshot \"" + (dir / "shot.png").string() + "\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const LoadedRun run = Run("", c.args);
        ASSERT_EQ(run.exitCode, 0) << run.log;
        ASSERT_NE(run.log.find("first frame"), std::string::npos) << run.log;
        // The loader's report is there (it names the C library)...
        ASSERT_NE(LoadedAt(run.log, "libc.so"), std::string::npos) << run.log;
        // ...and neither the mixer nor one of its codecs is in it.
        for (const char* library : {"libSDL2_mixer", "libfluidsynth", "libmodplug", "libopusfile"})
            EXPECT_EQ(LoadedAt(run.log, library), std::string::npos) << library;
        EXPECT_NE(run.log.find("audio: null backend"), std::string::npos);
    }
}

TEST_F(ColdStartE2E, AWindowLoadsTheMixerAfterItsFirstFrame) {
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "xvfb-run is not installed";
    const std::string display = "xvfb-run -a -n " + std::to_string(200 + ::getpid() % 5000);
    const LoadedRun run = Run(display, "--frames 3 --screen 270x480");
    ASSERT_EQ(run.exitCode, 0) << run.log;
    const size_t firstFrame = run.log.find("first frame presented");
    const size_t mixer = LoadedAt(run.log, "libSDL2_mixer");
    ASSERT_NE(firstFrame, std::string::npos) << "no window: " << run.log;
    ASSERT_NE(mixer, std::string::npos) << run.log;
    EXPECT_LT(firstFrame, mixer);
    EXPECT_NE(run.log.find("channels on the SDL mixer", mixer), std::string::npos) << run.log;
}

}  // namespace
