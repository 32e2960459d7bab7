#include "engine/ui/RectTransformUtility.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Ray.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace rg::ui {

namespace {
// A world-space canvas is seen through a real camera; screen-space ones are
// already in screen pixels, whatever camera is passed.
bool SeenThroughCamera(const RectTransform& rect, Camera* cam) {
    if (!cam) return false;
    Canvas* c = rect.gameObject().GetComponentInParent<Canvas>();
    return c && c->rootCanvas()->renderMode == RenderMode::WorldSpace;
}
}  // namespace

namespace {

// Where screen point `sp` meets the plane of `rect`, whose local-to-world
// matrix is `m`.
bool PointOnPlane(const RectTransform& rect, const Mat4& m, Vec2 sp, Camera* cam,
                  Vec3& worldPoint) {
    const Vec3 origin(m[3]);
    const Vec3 normal = glm::normalize(Vec3(m[2]));
    // Screen-space UI looks straight down +z onto the screen plane: cast the
    // point along z onto the rectangle's (possibly tilted) plane.
    Ray ray(Vec3(sp.x, sp.y, 0), Vec3(0, 0, 1));
    if (SeenThroughCamera(rect, cam)) ray = cam->ScreenPointToRay(sp);
    const float denom = glm::dot(normal, ray.direction);
    if (std::abs(denom) < 1e-6f) return false;
    const float t = glm::dot(origin - ray.origin, normal) / denom;
    if (t < 0 && SeenThroughCamera(rect, cam)) return false;  // behind the camera
    worldPoint = ray.GetPoint(t);
    return true;
}

}  // namespace

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vec2 sp,
                                                              Camera* cam, Vec3& worldPoint) {
    return PointOnPlane(rect, rect.localToWorldMatrix(), sp, cam, worldPoint);
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 sp,
                                                              Camera* cam, Vec2& localPoint) {
    // One layout pass serves both ways: every pointer event tests every
    // graphic under it.
    const Mat4 m = rect.localToWorldMatrix();
    Vec3 world;
    if (!PointOnPlane(rect, m, sp, cam, world)) return false;
    const Vec3 local = Vec3(glm::inverse(m) * Vec4(world, 1));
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

Vec2 RectTransformUtility::WorldToScreenPoint(Camera* cam, Vec3 worldPoint) {
    // A screen-space canvas's own camera sees UI points where they are.
    bool uiCamera = cam == nullptr;
    for (Canvas* c : Canvas::allCanvases()) {
        if (c->renderMode == RenderMode::ScreenSpaceCamera && c->worldCamera.get() == cam)
            uiCamera = true;
    }
    if (uiCamera) return {worldPoint.x, worldPoint.y};
    const Vec3 s = cam->WorldToScreenPoint(worldPoint);
    return {s.x, s.y};
}

}  // namespace rg::ui
