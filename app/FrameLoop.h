#pragma once
// The frame loop of the executable: in a window when a display exists (and
// --headless is not given), otherwise headless with the null renderer, or
// with a hidden offscreen GL context when a screenshot is asked for.
//
// The display is opened before the first scene loads, so that every scene
// is built for the real screen (size, dpi and safe area).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Options.h"

namespace rg {
class Engine;
class RenderBackend;
namespace sdl {
class SdlWindow;
}
}  // namespace rg

namespace rg::app {

// The time step of a headless frame (a window's follows the clock).
inline constexpr float kFixedFrameTime = 1.0f / 60.0f;

struct FrameLoopHooks {
    // Called at the start of every frame, after the window's events and
    // before the engine ticks (scripted input pushes its events here).
    std::vector<std::function<void(int frame)>> beforeTick;
    // Called with the frame's time step just before the engine ticks it: a
    // replay puts back the recorded step, a recording writes it down.
    std::vector<std::function<void(int frame, float& step)>> frameStep;
    // Called once the first frame is on screen (a window's game opens its
    // audio device here, so that frame never waits for it).
    std::vector<std::function<void()>> afterFirstFrame;
    // Called once after the last frame (--dump-ui writes its file here).
    std::vector<std::function<void()>> afterRun;
};

// The window (or offscreen context) and renderer of a run. The window opens
// before any scene is built, so Screen holds the shape of what it shows;
// the renderer may start while the first scene is built.
class GameDisplay {
  public:
    enum class Mode { Headless, Window, Offscreen };

    // Opens the window or offscreen context. Never fails: without one it
    // falls back to headless, except when a screenshot needs pixels (then
    // `ok()` is false, exit 3).
    explicit GameDisplay(const Options& options);
    // Makes the renderer (compiles its GL programs) for the window, if any.
    // When that fails the display falls back the same way, the screen
    // keeping the window's shape.
    void StartRenderer();
    // What the options ask for: a window when a display exists (and
    // --headless is not given), offscreen GL for a screenshot, else
    // headless. The display falls back to headless when GL fails.
    static Mode PlannedMode(const Options& options);
    ~GameDisplay();

    bool ok() const { return ok_; }
    Mode mode() const { return mode_; }
    sdl::SdlWindow* window() const { return window_.get(); }
    // The renderer for the frame loop (taken once).
    std::unique_ptr<RenderBackend> TakeBackend();

  private:
    // Without a window or renderer: not ok when pixels are wanted, else headless.
    void GiveUp(const std::string& error);

    Mode mode_ = Mode::Headless;
    bool wantsPixels_ = false;
    bool ok_ = true;
    std::unique_ptr<sdl::SdlWindow> window_;
    std::unique_ptr<RenderBackend> backend_;
};

// Runs frames until --frames is reached or the window closes; writes the
// --screenshot. Returns the process exit code (1: the screenshot could not
// be written).
int RunFrameLoop(Engine& engine, GameDisplay& display, const Options& options,
                 const FrameLoopHooks& hooks = {});

}  // namespace rg::app
