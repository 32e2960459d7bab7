/*
 * Opens an SDL window with an OpenGL context and runs its side of the frame loop: pumping events,
 * swapping buffers and pacing frames. Each event is offered to the input translator first, and
 * what it declines is handled here as a window, application or fullscreen event. Size changes go
 * through RefreshSizes, which updates the input mapping and the Screen together. Leaving the
 * foreground sets a paused flag, and coming back with it set cancels the presses still held.
 */
#include "engine/platform/sdl/SdlWindow.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#ifdef __EMSCRIPTEN__
#include "engine/platform/web/BrowserPage.h"
#endif

namespace rg::sdl {

bool SdlWindow::DisplayAvailable() {
#if defined(__ANDROID__) || defined(_WIN32) || defined(__APPLE__) || defined(__EMSCRIPTEN__)
    return true;
#else
    const char* x = std::getenv("DISPLAY");
    const char* wl = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as no display.
    return (x && *x) || (wl && *wl);
#endif
}

// Has to run before Create, since SDL picks its video driver when the video subsystem starts.
void SdlWindow::UseOffscreenDriver() { SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen"); }

// Returns null on failure, with the reason in error if that is given. A failure after SDL has
// started also destroys the half-built window object, whose destructor undoes the steps already
// taken.
std::unique_ptr<SdlWindow> SdlWindow::Create(const WindowOptions& options, std::string* error) {
    auto fail = [&](const std::string& what) -> std::unique_ptr<SdlWindow> {
        // The SDL error text is read here, before the caller's unwinding makes further SDL calls
        // that could replace it.
        if (error) *error = what + ": " + SDL_GetError();
        return nullptr;
    };
    // Touch and mouse stay apart: SdlInput maps each itself.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return fail("SDL video init");

    std::unique_ptr<SdlWindow> w(new SdlWindow());
    w->options_ = options;
    // SDL reads these attributes when the window and context are created, so they must all be set
    // before that.
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);  // UI masks
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
#ifdef __EMSCRIPTEN__
    const bool gles = true;  // the browser's WebGL 2 is GLES 3.0
#else
    const bool gles = options.gles;
#endif
    if (gles) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    } else {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    }
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                  SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    if (!w->window_) return fail("cannot open a window");
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) return fail("cannot create a GL context");
    SDL_GL_MakeCurrent(w->window_, w->context_);
    // True only if vsync was asked for and the driver accepted it.
    w->vsync_ = options.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!options.vsync) SDL_GL_SetSwapInterval(0);

    w->RefreshSizes();
    // Starts the first frame's time budget here; a value of 0 would make that frame look long
    // overdue.
    w->lastFrame_ = SDL_GetPerformanceCounter();
    log::Info("window: {}x{} pixels, driver '{}', vsync {}", w->pixelW_, w->pixelH_,
              w->videoDriver(), w->vsync_ ? "on" : "off");
    return w;
}

// Also runs on a partly created window, hence the null checks. The context goes before its window,
// and the quit call balances the one SDL_InitSubSystem in Create.
SdlWindow::~SdlWindow() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

const char* SdlWindow::videoDriver() const {
    const char* d = SDL_GetCurrentVideoDriver();
    return d ? d : "none";
}

void SdlWindow::RefreshSizes() {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GL_GetDrawableSize(window_, &pixelW_, &pixelH_);
    // Without a usable drawable size, one window unit is taken as one pixel.
    if (pixelW_ <= 0 || pixelH_ <= 0) {
        pixelW_ = ww;
        pixelH_ = wh;
    }
    // SdlInput scales by these sizes and then subtracts the origin of Screen::viewport(), so both
    // must be updated in the same call or pointer positions would be off.
    input_.SetSizes(ww, wh, pixelW_, pixelH_);
    Display d;
    d.width = pixelW_;
    d.height = pixelH_;
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display < 0 || SDL_GetDisplayDPI(display, &d.dpi, nullptr, nullptr) != 0) d.dpi = 0;
    std::copy(std::begin(options_.safeArea), std::end(options_.safeArea), d.insets);
#ifdef __EMSCRIPTEN__
    if (options_.pageSafeArea) web::SafeAreaInsets(d.insets);
#endif
    // Only the log depends on this comparison. Screen::SetDisplay makes its own, and it applies
    // the same display again if a direct setter or a reset has cleared it there.
    if (!(d == display_)) {
        display_ = d;
        log::Info("display: {}x{} pixels, safe-area insets {},{},{},{} (left, bottom, right, top)",
                  d.width, d.height, d.insets[0], d.insets[1], d.insets[2], d.insets[3]);
    }
    Screen::SetDisplay(d);  // 0 dpi: unknown, Screen falls back
}

void SdlWindow::HandleEvent(const SDL_Event& e) {
    // Escape is consumed here as the back key, while F11 is declined by the translator and so
    // reaches the switch below.
    if (input_.Handle(e)) return;
    switch (e.type) {
        case SDL_QUIT:
            Application::Quit();
            break;
        case SDL_KEYDOWN:
            if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) ToggleFullscreen();
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                    RefreshSizes();
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    paused_ = true;
                    break;
                case SDL_WINDOWEVENT_HIDDEN:
                    // An offscreen window is hidden on purpose and still draws.
                    if (!options_.hidden) paused_ = true;
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    // Resume comes first, so held presses are cancelled at their last known
                    // positions before the sizes change.
                    Resume();
                    RefreshSizes();
                    break;
                case SDL_WINDOWEVENT_CLOSE:
                    Application::Quit();
                    break;
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            paused_ = true;
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            Resume();
            break;
        case SDL_APP_TERMINATING:
            Application::Quit();
            break;
    }
}

// Several of these events can arrive for one return. The first clears paused_, so the later ones
// neither cancel new presses nor note a second return; a window shown or maximised without having
// been paused does nothing here.
void SdlWindow::Resume() {
    if (paused_) {
        input_.CancelHeld();
        Input::NoteReturnFromBackground();
    }
    paused_ = false;
}

// Drains the whole queue before looking at the quit flag, so events behind a quit are still
// handled. A quit requested elsewhere through Application also makes this return false.
bool SdlWindow::PumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(e);
    return !Application::isQuitRequested();
}

void SdlWindow::Swap() { SDL_GL_SwapWindow(window_); }

void SdlWindow::LimitFrameRate() {
#ifdef __EMSCRIPTEN__
    // The page paces frames: the browser's next animation frame.
    web::WaitForNextFrame();
#else
    const int fps = Application::targetFrameRate();
    const Uint64 freq = SDL_GetPerformanceFrequency();
    // A rate of zero or below means no limit.
    if (fps > 0) {
        // At 60 fps and a counter of 1,000,000,000 ticks a second the budget is 16,666,666 ticks.
        // With 6,666,666 spent, 10 ms are left: it sleeps 9 and spins through the last one.
        const Uint64 budget = freq / Uint64(fps);
        const Uint64 spent = SDL_GetPerformanceCounter() - lastFrame_;
        if (spent < budget) {
            // Sleep most of the rest, then spin briefly for accuracy.
            const Uint64 left = budget - spent;
            const Uint32 ms = Uint32(left * 1000 / freq);
            // SDL_Delay may oversleep, so one millisecond is held back for the spin.
            if (ms > 1) SDL_Delay(ms - 1);
            while (SDL_GetPerformanceCounter() - lastFrame_ < budget) {
            }
        }
    }
#endif
    // Taken after the wait, so a frame that ran over its budget does not shorten the next one.
    lastFrame_ = SDL_GetPerformanceCounter();
}

void SdlWindow::ToggleFullscreen() {
    fullscreen_ = !fullscreen_;
    SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    // Refreshes at once rather than waiting for the resize event.
    RefreshSizes();
}

}  // namespace rg::sdl
