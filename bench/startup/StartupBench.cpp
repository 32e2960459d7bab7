// Cold start of the game beside the floor a bare SDL + GL program sets on the
// same machine in the same run: each process prints the time from its main
// to its first presented frame, and this benchmark starts both in turn,
// offscreen at 1080 x 1920, the game into the garage with a fresh data folder.
//   start_ms     the game's time to its first garage frame
//   minimal_ms   the bare program's
//   ratio        start_ms / minimal_ms (goal: at most 1.3)
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace {

// Runs `command` and returns the milliseconds of its "first frame presented
// N ms after start" line, or a negative number without one.
double FirstFrameMs(const std::string& command) {
    FILE* out = popen((command + " 2>&1").c_str(), "r");
    if (!out) return -1;
    double ms = -1;
    char line[4096];
    while (std::fgets(line, sizeof line, out)) {
        const char* at = std::strstr(line, "first frame presented ");
        if (at) std::sscanf(at, "first frame presented %lf ms", &ms);
    }
    return pclose(out) == 0 ? ms : -1;
}

void BM_ColdStartToGarage(benchmark::State& state) {
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("rg-startup-" + std::to_string(getpid()));
    const std::string screen = " --screen 1080x1920";
    double game = 0, minimal = 0;
    for (auto _ : state) {
        std::filesystem::remove_all(data);
        const double g = FirstFrameMs(std::string(RG_REARGUARD_PATH) + screen +
                                      " --frames 1 --services test --data-dir " + data.string() +
                                      " --screenshot " + (data / "first.png").string());
        const double m = FirstFrameMs(std::string(RG_MINIMAL_GL_PATH) + screen);
        if (g < 0 || m < 0) {
            state.SkipWithError("a program did not report its first frame");
            break;
        }
        game += g;
        minimal += m;
    }
    std::filesystem::remove_all(data);
    const double n = double(state.iterations());
    state.counters["start_ms"] = game / n;
    state.counters["minimal_ms"] = minimal / n;
    state.counters["ratio"] = minimal > 0 ? game / minimal : 0;
}
BENCHMARK(BM_ColdStartToGarage)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
