// rearguard: the game's executable. Parses the command line, starts the
// engine and runs the frame loop (in a window, or headless).
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "app/InputRecorder.h"
#include "app/Options.h"
#include "app/Run.h"
#ifdef __EMSCRIPTEN__
#include "engine/platform/web/BrowserPage.h"
#include "engine/prefs/web/PersistingVfs.h"
#endif

namespace {

int RunGame(int argc, char** argv) {
    const auto startedAt = std::chrono::steady_clock::now();
    std::vector<std::string> args(argv + 1, argv + argc);
    rg::app::ParseResult parsed = rg::app::ParseOptions(args);
    parsed.options.startedAt = startedAt;
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "rearguard: %s\n%s", parsed.error.c_str(), rg::app::UsageText());
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(rg::app::UsageText(), stdout);
        return 0;
    }
    rg::app::Options options = parsed.options;
    // A recorded run brings its own seed, level and options.
    if (std::string error; !rg::app::ApplyRecordedOptions(options, &error)) {
        std::fprintf(stderr, "rearguard: --input %s\n", error.c_str());
        return 2;
    }
    return rg::app::Run(options);
}

}  // namespace

int main(int argc, char** argv) {
#ifdef __EMSCRIPTEN__
    // The page mounted the data folder from IndexedDB before main; every
    // commit writes it back before it returns.
    rg::InstallPersistingVfs(&rg::web::PersistDataFolder);
    const int code = RunGame(argc, argv);
    rg::web::GameEnded(code);  // the page offers a restart
    return code;
#else
    return RunGame(argc, argv);
#endif
}
