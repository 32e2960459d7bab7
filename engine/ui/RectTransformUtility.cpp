#include "engine/ui/RectTransformUtility.h"

#include <cmath>

#include "engine/ui/RectTransform.h"

namespace rg::ui {

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vec2 sp,
                                                              Camera* /*cam*/, Vec3& worldPoint) {
    // Screen-space UI looks straight down +z onto the screen plane: cast the
    // point along z onto the rectangle's (possibly tilted) plane.
    const Mat4 m = rect.localToWorldMatrix();
    const Vec3 origin(m[3]);
    Vec3 normal = glm::normalize(Vec3(m[2]));
    const Vec3 rayOrigin(sp.x, sp.y, 0), rayDir(0, 0, 1);
    const float denom = glm::dot(normal, rayDir);
    if (std::abs(denom) < 1e-6f) return false;
    const float t = glm::dot(origin - rayOrigin, normal) / denom;
    worldPoint = rayOrigin + rayDir * t;
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 sp,
                                                              Camera* cam, Vec2& localPoint) {
    Vec3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, sp, cam, world)) return false;
    const Vec3 local = Vec3(rect.worldToLocalMatrix() * Vec4(world, 1));
    localPoint = {local.x, local.y};
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vec2 sp,
                                                        Camera* cam) {
    Vec2 p;
    if (!ScreenPointToLocalPointInRectangle(rect, sp, cam, p)) return false;
    const Rect r = rect.rect();
    return p.x >= r.x && p.x <= r.x + r.width && p.y >= r.y && p.y <= r.y + r.height;
}

Vec2 RectTransformUtility::WorldToScreenPoint(Camera* /*cam*/, Vec3 worldPoint) {
    return {worldPoint.x, worldPoint.y};
}

}  // namespace rg::ui
