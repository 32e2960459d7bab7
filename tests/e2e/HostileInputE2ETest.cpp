// Hostile command lines and input files given to the built executable: each
// is refused with a message naming what is wrong and exit code 2, never a
// crash or a run that silently ignores it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/TestFolder.h"

namespace {

namespace fs = std::filesystem;

struct Outcome {
    int exitCode = -1;   // -1: killed by a signal
    std::string output;  // stdout and stderr together
};

class HostileInputE2E : public rg::test::TestFolder {
  protected:
    HostileInputE2E() : TestFolder("rearguard-hostile-") {}

    // Creates the parent folders first, because an ofstream does not. A file already there is
    // replaced, and the temporary stream closes at the end of its statement, so the text is on
    // disk before a run reads it.
    void Write(const fs::path& file, const std::string& text) const {
        fs::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }

    // Forks and execs without a shell, so each argument arrives exactly as given and paths need no
    // quoting. Every call reuses the same data folder and overwrites the same log.
    Outcome Run(std::vector<std::string> args) const {
        const std::string log = (dir / "output.txt").string();
        // The case's own arguments stay last, so an option can be tested with its value missing.
        // The frame count keeps a run that accepts its input short.
        args.insert(args.begin(), {RG_REARGUARD_EXE, "--headless", "--services", "test", "--frames",
                                   "3", "--data-dir", (dir / "data").string()});
        const pid_t pid = ::fork();
        if (pid == 0) {
            // stderr becomes a duplicate of stdout's descriptor, so both share one file offset and
            // neither overwrites the other's text.
            if (!std::freopen(log.c_str(), "w", stdout) || ::dup2(::fileno(stdout), 2) < 0)
                ::_exit(127);
            // These pointers borrow from `args`, which must stay unchanged until execv; the
            // closing null marks the end of the list.
            std::vector<char*> argv;
            for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        // Waiting first means the log is complete when read. An exit code of 127 comes from a
        // child that failed to redirect or exec.
        int status = 0;
        ::waitpid(pid, &status, 0);
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, rg::test::ReadWholeFile(log)};
    }
};

TEST_F(HostileInputE2E, EachIsRefusedWithItsReasonAndExitCodeTwo) {
    Write(dir / "wrong-type.jsonl", "{\"frame\":0,\"kind\":5}\n");
    // The brackets balance, so only nesting depth and the missing object are wrong; a parser that
    // overflowed its stack here would show up as exit code -1.
    Write(dir / "deep.jsonl", std::string(50000, '[') + std::string(50000, ']') + "\n");
    fs::create_directories(dir / "a-folder");
    struct Case {
        std::vector<std::string> args;
        std::string says;
    };
    const std::string folder = (dir / "a-folder").string();
    // Each case needs at least two arguments, since the failure messages print both. 2147483647 is
    // the largest 32-bit int, so it tests the limit on levels rather than number overflow.
    for (const Case& c : {
             Case{{"--input", (dir / "wrong-type.jsonl").string()},
                  "line 1: \"kind\" must be down, move, up or cancel"},
             Case{{"--input", (dir / "deep.jsonl").string()}, "line 1: not a JSON object"},
             Case{{"--input", folder}, "is a folder, not a script file"},
             Case{{"--input", (dir / "missing.jsonl").string()}, "cannot read"},
             Case{{"--screenshot", "--autoplay"}, "missing value for --screenshot"},
             Case{{"--safe-area", "600,0,0,0"},
                  "--safe-area insets leave no room on a 540x960 screen"},
             Case{{"--level", "2147483647"}, "bad value for --level: '2147483647'"},
             Case{{"--content", (dir / "missing").string()}, "is not a folder"},
             Case{{"--content", (dir / "wrong-type.jsonl").string()}, "is not a folder"},
         }) {
        const Outcome o = Run(c.args);
        EXPECT_EQ(o.exitCode, 2) << c.args[0] << " " << c.args[1] << "\n" << o.output;
        EXPECT_NE(o.output.find(c.says), std::string::npos) << c.args[0] << " " << c.args[1] << "\n"
                                                            << o.output;
    }
}

TEST_F(HostileInputE2E, AContentTreeBringsItsOwnDeploymentConfiguration) {
    // A copy of the game's content whose configuration lacks a leaderboard id:
    // the error must name the copy's file, as every part of the configuration
    // comes from the tree given.
    const fs::path tree = dir / "content";
    fs::copy(RG_CONTENT_DIR, tree, fs::copy_options::recursive);
    // Replaces only this file of the full copy, leaving `Rank_Level` as the one key the expected
    // message names.
    Write(tree / "Config" / "Deployment.json",
          R"({"AppID": "x", "StorePageFormat": "{0}", "AdmobAppID": "a", "AdmobReward": "r",
              "TestDeviceID": "t", "Rank_EarnCoin": "e", "Rank_ConsumeCoin": "c"})");
    // Unlike the refused inputs above, an incomplete configuration is reported while the run still
    // finishes with 0.
    const Outcome o = Run({"--content", tree.string()});
    EXPECT_EQ(o.exitCode, 0) << o.output;
    const std::string expected = "configuration '" +
                                 (tree / "Config" / "Deployment.json").string() +
                                 "': 'Rank_Level' is missing";
    EXPECT_NE(o.output.find(expected), std::string::npos) << o.output;
}

}  // namespace
