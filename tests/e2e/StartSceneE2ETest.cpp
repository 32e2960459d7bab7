// The scene a run starts in, chosen from the command line before the engine
// is set up: the garage by default, the battle with --level, the one --scene
// names, and a usage error for a scene that does not exist.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/e2e/AutoplayRun.h"
#include "tests/support/CaseNames.h"

namespace {

struct StartCase {
    const char* what;
    const char* args;
    int exitCode;
    const char* printed;  // a line the run prints
};

void PrintTo(const StartCase& c, std::ostream* out) { *out << "'" << c.args << "'"; }

class StartScene : public rg::test::TestFolder, public ::testing::WithParamInterface<StartCase> {
  protected:
    StartScene() : TestFolder("rearguard-start-scene-") {}
};

TEST_P(StartScene, RunStartsInTheSceneItsOptionsName) {
    const StartCase& c = GetParam();
    const std::string args = std::string(c.args) + " --frames 2 --services test";
    const rg::test::AutoplayRun run = rg::test::RunGame(dir / "run", args, false);
    const std::string err = rg::test::ReadWholeFile(dir / "run" / "err.txt");
    EXPECT_EQ(run.exitCode, c.exitCode) << err;
    EXPECT_NE(err.find(c.printed), std::string::npos) << err;
}

INSTANTIATE_TEST_SUITE_P(
    Options, StartScene,
    ::testing::Values(
        StartCase{"the garage by default", "", 0, "scene 'main' loaded"},
        StartCase{"a level opens the battle", "--level 3", 0, "scene 'battle' loaded"},
        StartCase{"a named scene", "--scene ui-demo", 0, "scene 'ui-demo' loaded"},
        StartCase{"a named scene before a level", "--level 3 --scene demo", 0,
                  "scene 'demo' loaded"},
        StartCase{"an unknown scene", "--scene nowhere", 2, "rearguard: unknown scene 'nowhere'"}),
    rg::test::NameByWhat());

}  // namespace
