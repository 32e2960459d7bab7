#pragma once
// The frame loop of the executable: in a window when a display exists (and
// --headless is not given), otherwise headless with the null renderer, or
// with a hidden offscreen GL context when a screenshot is asked for.
#include <functional>
#include <vector>

#include "app/Options.h"

namespace rg {
class Engine;
}

namespace rg::app {

struct FrameLoopHooks {
    // Called at the start of every frame, after the window's events and
    // before the engine ticks (scripted input pushes its events here).
    std::vector<std::function<void(int frame)>> beforeTick;
};

// Runs frames until --frames is reached or the window closes; writes the
// --screenshot. Returns the process exit code (3: no GL context for a
// screenshot, 1: the screenshot could not be written).
int RunFrameLoop(Engine& engine, const Options& options, const FrameLoopHooks& hooks = {});

}  // namespace rg::app
