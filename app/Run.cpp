#include "app/Run.h"

#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/DataDir.h"
#include "engine/prefs/Prefs.h"
#include "game/core/trace/MessageTrace.h"

namespace rg::app {

namespace {
constexpr float kHeadlessFrameTime = 1.0f / 60.0f;
}

int Run(const Options& options) {
    log::Configure();
    Prefs::Open(ResolveDataDir(options.dataDir));
    Engine engine;
    if (options.seed) engine.random().Seed(*options.seed);
    // Declared after the engine, so it is closed (and flushed) before the engine goes.
    auto trace = game::OpenMessageTrace(options.trace);
    if (trace && !trace->isOpen()) return 1;
    engine.scenes().Register(0, "main", nullptr);
    if (!engine.scenes().LoadSceneNow(0)) return 1;

    const int frames = options.frames.value_or(600);
    for (int i = 0; i < frames; ++i) engine.Tick(kHeadlessFrameTime);
    log::Info("ran {} frames ({:.1f} game seconds) in scene '{}'", engine.time().frameCount,
              engine.time().time, engine.scenes().activeSceneName());
    return 0;
}

}  // namespace rg::app
