#pragma once
// Facts about the screen the game draws on. The window backend (or a
// headless run's options) sets them; everything else reads them.
#include "engine/core/Math.h"

namespace rg {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;  // origin bottom-left
    bool operator==(const Rect&) const = default;
};

class Screen {
public:
    static int width();
    static int height();
    // Dots per inch; 264 when the system reports none.
    static float dpi();
    // The part of the screen not covered by notches or system bars.
    static Rect safeArea();

    static void SetSize(int width, int height);
    static void SetDpi(float dpi);  // 0 means unknown
    static void SetSafeAreaInsets(int left, int bottom, int right, int top);

    static constexpr float kFallbackDpi = 264.0f;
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
