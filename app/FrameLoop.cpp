#include "app/FrameLoop.h"

#include <SDL.h>

#include <algorithm>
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

constexpr float kFixedFrameTime = 1.0f / 60.0f;
constexpr int kDefaultHeadlessFrames = 600;

enum class Mode { Headless, Window, Offscreen };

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

}  // namespace

int RunFrameLoop(Engine& engine, const Options& options, const FrameLoopHooks& hooks) {
    const bool wantsPixels = !options.screenshot.empty();
    Mode mode = Mode::Headless;
    if (!options.headless && sdl::SdlWindow::DisplayAvailable()) {
        mode = Mode::Window;
    } else if (wantsPixels) {
        mode = Mode::Offscreen;
    }

    Screen::SetSize(options.screenWidth, options.screenHeight);
    Screen::SetSafeAreaInsets(options.safeArea[0], options.safeArea[1], options.safeArea[2],
                              options.safeArea[3]);

    std::unique_ptr<sdl::SdlWindow> window;
    std::unique_ptr<RenderBackend> backend;
    if (mode != Mode::Headless) {
        if (mode == Mode::Offscreen) sdl::SdlWindow::UseOffscreenDriver();
        sdl::WindowOptions wo;
        wo.width = options.screenWidth;
        wo.height = options.screenHeight;
        wo.hidden = mode == Mode::Offscreen;
        wo.vsync = mode == Mode::Window;
        std::copy(std::begin(options.safeArea), std::end(options.safeArea), wo.safeArea);
        std::string error;
        window = sdl::SdlWindow::Create(wo, &error);
        if (window) {
            auto gl = gl::GLRenderBackend::Create(&error);
            if (gl) {
                log::Info("renderer: {}", gl->description());
                backend = std::move(gl);
            } else {
                window.reset();
            }
        }
        if (!backend) {
            if (wantsPixels) {
                log::Error("no GL context could be created ({}), so no screenshot can be taken",
                           error);
                return 3;
            }
            log::Warn("no window or GL context ({}); running headless", error);
            mode = Mode::Headless;
            Screen::SetSize(options.screenWidth, options.screenHeight);
        }
    }
    RenderSystem renderSystem(std::move(backend));
    engine.AddSystem(&renderSystem);
    ui::gl::InstallUIOverlay(renderSystem);  // canvases draw after the 3D scene
    log::Info("frame loop: {} mode, {}x{}", ModeName(mode), Screen::width(), Screen::height());

    const bool realTime = mode == Mode::Window;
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
            last = SDL_GetPerformanceCounter();
            --frame;
            continue;
        }
        for (const auto& hook : hooks.beforeTick) hook(frame);
        float dt = kFixedFrameTime;
        if (realTime) {
            const Uint64 now = SDL_GetPerformanceCounter();
            dt = float(double(now - last) / double(SDL_GetPerformanceFrequency()));
            last = now;
            if (frame == 0 || dt <= 0) dt = kFixedFrameTime;
        }
        engine.Tick(dt);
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
    }
    if (wantsPixels && !screenshotTaken && exitCode == 0) {
        // Closed before the last frame (or no frame count): draw one more.
        engine.Tick(kFixedFrameTime);
        if (!renderSystem.SaveScreenshot(options.screenshot)) exitCode = 1;
    }
    engine.RemoveSystem(&renderSystem);
    return exitCode;
}

}  // namespace rg::app
