#pragma once
// Headless runs of the built executable; one autoplay battle is
//   rearguard --headless --services desktop --level L --autoplay --seed S
//             --data-dir DIR/data --trace DIR/trace.jsonl
// with what it printed and every traced message. The folder is the caller's
// (it may hold a prepared progress store) and is removed afterwards.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/TestFolder.h"

namespace rg::test {

struct AutoplayRun {
    int exitCode = -1;
    std::string out;
    std::vector<nlohmann::json> trace;
};

// Runs the executable with `args` (a data folder DIR/data and the trace
// DIR/trace.jsonl are added), started through `launcher` when one is given
// (a virtual display), and collects what it printed and traced.
inline AutoplayRun RunExecutable(const std::filesystem::path& dir, const std::string& launcher,
                                 const std::string& args, bool removeDir = true) {
    std::filesystem::create_directories(dir);
    const std::filesystem::path trace = dir / "trace.jsonl", out = dir / "out.txt";
    std::filesystem::remove(trace);
    const std::string cmd = launcher + " \"" + RG_REARGUARD_EXE + "\" " + args + " --data-dir \"" +
                            (dir / "data").string() + "\" --trace \"" + trace.string() + "\" > \"" +
                            out.string() + "\" 2> \"" + (dir / "err.txt").string() + "\"";
    AutoplayRun r;
    const int status = std::system(cmd.c_str());
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = ReadWholeFile(out);
    std::ifstream t(trace);
    for (std::string line; std::getline(t, line);) {
        if (!line.empty()) r.trace.push_back(nlohmann::json::parse(line));
    }
    if (removeDir) std::filesystem::remove_all(dir);
    return r;
}

// The same, headless.
inline AutoplayRun RunGame(const std::filesystem::path& dir, const std::string& args,
                           bool removeDir = true) {
    return RunExecutable(dir, "", "--headless " + args, removeDir);
}

inline AutoplayRun PlayAutoplayBattle(const std::filesystem::path& dir, int level, int seed) {
    return RunGame(dir, "--services desktop --level " + std::to_string(level) +
                            " --autoplay --seed " + std::to_string(seed));
}

// How often `msg` was posted in the run.
inline int CountMessages(const AutoplayRun& r, const std::string& msg) {
    int n = 0;
    for (const auto& j : r.trace) n += j.value("msg", "") == msg;
    return n;
}

}  // namespace rg::test
