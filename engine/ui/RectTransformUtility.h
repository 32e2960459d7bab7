#pragma once
// Conversions between screen points and UI rectangles. For a screen-space
// canvas the world space is screen pixels, so the camera only matters for
// world-space canvases; passing the canvas's own camera (or null) is always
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
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 sp,
                                                   Camera* cam, Vec2& localPoint);
    static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vec2 sp,
                                                   Camera* cam, Vec3& worldPoint);
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vec2 sp, Camera* cam);
    // A UI world point on the screen (screen-space canvases: the point itself).
    static Vec2 WorldToScreenPoint(Camera* cam, Vec3 worldPoint);
};

}  // namespace rg::ui
