#pragma once
// Facts about the screen the game draws on. The window backend (or a
// headless run's options) sets them; everything else reads them.
#include "engine/core/Math.h"

namespace rg {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;  // origin bottom-left
    bool operator==(const Rect&) const = default;
};

// What the window, the browser page or the command line says about the
// display the game is shown on.
struct Display {
    int width = 540, height = 960;  // pixels of the window (or page canvas)
    float dpi = 0;                  // 0 means unknown
    int insets[4] = {0, 0, 0, 0};   // unsafe edges in pixels: left, bottom, right, top
    bool operator==(const Display&) const = default;
};

// The screen is the part of the display the game draws on. The game is a
// portrait one: on a display wider than `kWidestShape` (a landscape window,
// a square one) it keeps that shape, centred, with bars left and right.
// Everything the game reads (size, safe area, pointer positions) is in the
// screen's pixels with the origin at its bottom-left corner.
class Screen {
  public:
    static int width();
    static int height();
    // Dots per inch; 264 when the system reports none.
    static float dpi();
    // The part of the screen not covered by notches or system bars.
    static Rect safeArea();

    // Where the screen lies inside the window, in window pixels from its
    // bottom-left corner (the whole window unless there are bars).
    static Rect viewport();
    static int windowWidth();
    static int windowHeight();

    // The display changed (a window opened, resized or went fullscreen, a
    // browser viewport changed, a phone turned): works out the screen from
    // it. The one call every platform makes; the game adapts its layout
    // within the same frame.
    static void SetDisplay(const Display& display);
    // Counts the changes of the screen's size, dpi or safe area, so that
    // whatever adapts to it can tell it is out of date.
    static unsigned changeCount();

    // Set the screen itself, filling the window (tests and fixed-size renders).
    static void SetSize(int width, int height);
    static void SetDpi(float dpi);  // 0 means unknown
    static void SetSafeAreaInsets(int left, int bottom, int right, int top);

    // Back to a fresh process's screen (540 x 960, no dpi, no insets) and
    // application wishes (60 fps, no quit). Counts as a change, so nothing
    // that adapted to the old screen takes it for current.
    static void Reset();

    static constexpr float kFallbackDpi = 264.0f;
    // Width over height of the widest screen the game lays out (3:4 tablets).
    static constexpr float kWidestShape = 0.75f;
};

// Frame-rate wish of the game (the window loop honours it).
class Application {
  public:
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    static bool isQuitRequested();
    static void Quit();
};

}  // namespace rg
