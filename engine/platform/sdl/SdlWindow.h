#pragma once
// The game's window and GL context on SDL2. One window per run. It feeds
// Input (through SdlInput) and Screen (size, dpi, safe-area insets), pauses
// while minimised or in the background, and paces frames with vsync and a
// limiter at Application::targetFrameRate.
//
// Without a display SDL's offscreen (EGL) driver still gives a real GL
// context with a hidden window: screenshots and render tests use that.
#include <SDL.h>

#include <memory>
#include <string>

#include "engine/platform/Screen.h"
#include "engine/platform/sdl/SdlInput.h"

namespace rg::sdl {

struct WindowOptions {
    std::string title = "Rearguard";
    int width = 540;
    int height = 960;
    bool resizable = true;
    bool hidden = false;  // offscreen renders
    bool vsync = true;
    bool gles = false;  // ask for GLES 3.0 instead of GL 3.3 core
    // Safe-area insets in pixels (left, bottom, right, top); desktops have none.
    int safeArea[4] = {0, 0, 0, 0};
    // In the browser, take the page's safe area (the phone's notch and bars)
    // instead of `safeArea`.
    bool pageSafeArea = false;
};

class SdlWindow {
  public:
    // Null with the reason in `error` when SDL, the window or the GL context
    // cannot be had.
    static std::unique_ptr<SdlWindow> Create(const WindowOptions& options, std::string* error);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // True when a real display is reachable (an X or Wayland display, or a
    // platform without one such as Android); false means only offscreen.
    static bool DisplayAvailable();
    // Makes SDL use its offscreen EGL driver; call before Create.
    static void UseOffscreenDriver();

    // Handles every pending event; returns false once the window was closed
    // (Application::Quit is also called).
    bool PumpEvents();
    void HandleEvent(const SDL_Event& e);
    // Shows the drawn frame. Read pixels before calling this.
    void Swap();
    // Sleeps what is left of the frame at Application::targetFrameRate.
    void LimitFrameRate();

    // Minimised or in the background: the loop neither ticks nor draws.
    // Coming back is told to the game (Input::returnedFromBackgroundThisFrame).
    bool isPaused() const { return paused_; }
    void ToggleFullscreen();
    bool isFullscreen() const { return fullscreen_; }

    int pixelWidth() const { return pixelW_; }
    int pixelHeight() const { return pixelH_; }
    const char* videoDriver() const;
    SDL_Window* handle() const { return window_; }

    // Reads the window's size again and passes it on to Screen::SetDisplay
    // (resizes and fullscreen call it; so may a port whose page resized).
    void RefreshSizes();

  private:
    SdlWindow() = default;
    void Resume();

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    SdlInput input_;
    int pixelW_ = 0, pixelH_ = 0;
    bool paused_ = false;
    bool fullscreen_ = false;
    bool vsync_ = false;
    WindowOptions options_;
    Display display_;  // what Screen was last told (logged when it changes)
    Uint64 lastFrame_ = 0;
};

}  // namespace rg::sdl
