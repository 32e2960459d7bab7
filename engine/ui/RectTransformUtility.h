#pragma once
// Conversions between screen points and UI rectangles. For a screen-space
// canvas the world space is screen pixels, so the camera only matters for
// world-space canvases (the screen point's ray through it meets the
// rectangle's plane); passing the canvas's own camera (or null) is always
// right for screen-space ones.
#include "engine/core/Math.h"

namespace rg {
class Camera;
}

namespace rg::ui {

class RectTransform;

class RectTransformUtility {
  public:
    // The screen point `sp` in `rect`'s local coordinates (origin at its
    // pivot). False when the point's ray misses the rectangle's plane.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 sp, Camera* cam,
                                                   Vec2& localPoint);
    static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vec2 sp, Camera* cam,
                                                   Vec3& worldPoint);
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vec2 sp, Camera* cam);
    // A world point on the screen: through `cam` when it is a 3D camera; a
    // UI point as it is when `cam` is null or a screen-space canvas's camera.
    static Vec2 WorldToScreenPoint(Camera* cam, Vec3 worldPoint);
};

}  // namespace rg::ui
