/*
 * Sets up what a run draws into, then drives the engine frame by frame until a frame count, a
 * closed window or a quit request ends it. The display settles its mode and the screen shape on
 * construction and may add a renderer afterwards; the loop then takes that renderer over and hands
 * it to a render system of its own. Each pass handles events, picks a time step, ticks the engine,
 * saves a screenshot if one is due and swaps. Callers join in through hooks at fixed points of the
 * pass. Failure to get a window or renderer goes through one fallback, which depends on whether
 * pixels are wanted.
 */
#include "app/FrameLoop.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <iterator>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GLRenderBackend.h"
#include "engine/ui/gl/UIOverlay.h"

namespace rg::app {

namespace {

// At the fixed step of 1/60 s this is 10 seconds of game time.
constexpr int kDefaultHeadlessFrames = 600;

using Mode = GameDisplay::Mode;

const char* ModeName(Mode m) {
    switch (m) {
        case Mode::Window:
            return "window";
        case Mode::Offscreen:
            return "offscreen";
        default:
            return "headless";
    }
}

// The display the command line describes (a window reports its own).
Display OptionsDisplay(const Options& options) {
    Display d;
    d.width = options.screenWidth;
    d.height = options.screenHeight;
    std::copy(std::begin(options.safeArea), std::end(options.safeArea), d.insets);
    return d;
}

}  // namespace

GameDisplay::Mode GameDisplay::PlannedMode(const Options& options) {
    // The headless option rules out only a window: together with a screenshot path it still gives
    // Offscreen, because pixels need a GL context.
    if (!options.headless && sdl::SdlWindow::DisplayAvailable()) return Mode::Window;
    return options.screenshot.empty() ? Mode::Headless : Mode::Offscreen;
}

GameDisplay::GameDisplay(const Options& options)
    : mode_(PlannedMode(options)), wantsPixels_(!options.screenshot.empty()) {
    // Set first so that a headless run, which returns on the next line, already has its screen
    // shape.
    Screen::SetDisplay(OptionsDisplay(options));
    if (mode_ == Mode::Headless) return;

    if (mode_ == Mode::Offscreen) sdl::SdlWindow::UseOffscreenDriver();
    sdl::WindowOptions wo;
    wo.width = options.screenWidth;
    wo.height = options.screenHeight;
    wo.hidden = mode_ == Mode::Offscreen;
    wo.vsync = mode_ == Mode::Window;
    std::copy(std::begin(options.safeArea), std::end(options.safeArea), wo.safeArea);
    wo.pageSafeArea = !options.hasSafeArea;
    std::string error;
    window_ = sdl::SdlWindow::Create(wo, &error);  // sets the screen from the window
    if (window_) return;
    GiveUp(error);
    // Reached with Headless only after a fallback, so the shape from the options is put back. When
    // pixels were wanted the mode stays as planned and ok() is false.
    if (mode_ == Mode::Headless) Screen::SetDisplay(OptionsDisplay(options));
}

void GameDisplay::StartRenderer() {
    if (!window_) return;
    std::string error;
    auto gl = gl::GLRenderBackend::Create(&error);
    if (!gl) {
        // The screen keeps the shape of the window: the first scene may be
        // built for it already.
        GiveUp(error);
        return;
    }
    log::Info("renderer: {}", gl->description());
    gl->SetThrottle(mode_ != Mode::Window);  // a window's swap throttles
    backend_ = std::move(gl);
}

void GameDisplay::GiveUp(const std::string& error) {
    // From here window() is null, which makes the frame loop skip events, pausing and swaps.
    window_.reset();
    if (wantsPixels_) {
        log::Error("no GL context could be created ({}), so no screenshot can be taken", error);
        ok_ = false;
        return;
    }
    log::Warn("no window or GL context ({}); running headless", error);
    mode_ = Mode::Headless;
}

// Defined here, where the window and backend types are complete, as unique_ptr needs to delete
// them. Members go in reverse order, so a backend never taken is destroyed before its window.
GameDisplay::~GameDisplay() = default;

std::unique_ptr<RenderBackend> GameDisplay::TakeBackend() { return std::move(backend_); }

int RunFrameLoop(Engine& engine, GameDisplay& display, const Options& options,
                 const FrameLoopHooks& hooks) {
    const bool wantsPixels = !options.screenshot.empty();
    const Mode mode = display.mode();
    sdl::SdlWindow* window = display.window();
    RenderSystem renderSystem(display.TakeBackend());
    engine.AddSystem(&renderSystem);
    ui::gl::InstallUIOverlay(renderSystem);  // canvases draw after the 3D scene
    log::Info("frame loop: {} mode, {}x{} (window {}x{})", ModeName(mode), Screen::width(),
              Screen::height(), Screen::windowWidth(), Screen::windowHeight());

    const bool realTime = mode == Mode::Window;
    // -1 means no limit. Without --frames only a real window runs unlimited.
    const int frames = options.frames.value_or(realTime ? -1 : kDefaultHeadlessFrames);
    int exitCode = 0;
    bool screenshotTaken = false;
    Uint64 last = SDL_GetPerformanceCounter();
    for (int frame = 0; frames < 0 || frame < frames; ++frame) {
        Input::BeginFrame();
        if (window && !window->PumpEvents()) break;
        if (Application::isQuitRequested()) break;
        if (window && window->isPaused()) {
            // Minimised or backgrounded: no ticks, no drawing; wake on events.
            SDL_WaitEventTimeout(nullptr, 100);
            // Restarting the clock keeps the paused time out of the next step.
            last = SDL_GetPerformanceCounter();
            // Cancels the loop's increment, so a pause uses up no frame numbers and hooks see them
            // without gaps.
            --frame;
            continue;
        }
        for (const auto& hook : hooks.beforeTick) hook(frame);
        float dt = kFixedFrameTime;
        if (realTime) {
            const Uint64 now = SDL_GetPerformanceCounter();
            dt = float(double(now - last) / double(SDL_GetPerformanceFrequency()));
            last = now;
            // The first interval would measure set-up rather than play, and a clock that has not
            // advanced would give a zero step.
            if (frame == 0 || dt <= 0) dt = kFixedFrameTime;
        }
        // Hooks get the step by reference, so the engine ticks whatever value the last of them
        // leaves.
        for (const auto& hook : hooks.frameStep) hook(frame, dt);
        engine.Tick(dt);
        if (frame == 0) {
            // Cold start as a user sees it: the first frame finished on the GPU.
            if (window) renderSystem.backend().Finish();
            const double ms = std::chrono::duration<double, std::milli>(
                                  std::chrono::steady_clock::now() - options.startedAt)
                                  .count();
            log::Info("first frame {} {:.1f} ms after start", window ? "presented" : "simulated",
                      ms);
        }
        // With 600 frames this is frame 599. With no limit (-1) it never matches, and the shot is
        // taken after the loop.
        if (wantsPixels && frame == frames - 1) {
            // Pixels are read before the swap: offscreen swaps are no-ops and
            // a real swap leaves the back buffer undefined.
            screenshotTaken = true;
            if (!renderSystem.SaveScreenshot(options.screenshot)) exitCode = 1;
        }
        if (window) {
            window->Swap();
            if (realTime) window->LimitFrameRate();
        }
        if (frame == 0) {
            for (const auto& hook : hooks.afterFirstFrame) hook();
        }
    }
    if (wantsPixels && !screenshotTaken && exitCode == 0) {
        // Closed before the last frame (or no frame count): draw one more.
        engine.Tick(kFixedFrameTime);
        if (!renderSystem.SaveScreenshot(options.screenshot)) exitCode = 1;
    }
    // These hooks run while the render system is still attached to the engine.
    for (const auto& hook : hooks.afterRun) hook();
    // The engine was given a pointer to a local object, so it has to let go before this function
    // returns.
    engine.RemoveSystem(&renderSystem);
    return exitCode;
}

}  // namespace rg::app
