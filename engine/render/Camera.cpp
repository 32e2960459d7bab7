/*
 * Derives the view and projection matrices and the conversions between world, viewport and screen
 * points from the camera's transform and public fields. Whatever depends on the picture's shape
 * goes through pixelRect, so a size set with SetTargetSize changes the projection, the conversions
 * and the rays together. The matrices are not kept: each call reads the transform and fields
 * again, so a change shows in the next call.
 */
#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"

namespace rg {

Camera* Camera::main() {
    Engine* e = Engine::TryCurrent();
    if (!e) return nullptr;
    Camera* first = nullptr;
    for (Camera* c : e->Enabled<Camera>()) {
        if (c->gameObject().CompareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

void Camera::SetTargetSize(int width, int height) {
    targetWidth_ = width;
    targetHeight_ = height;
}
void Camera::ClearTargetSize() { targetWidth_ = targetHeight_ = 0; }

// Each axis falls back on its own: a width or height of 0 or less means the screen's. With an 800
// x 600 target, a rect of {0.5, 0, 0.5, 1} gives {400, 0, 400, 600}.
Rect Camera::pixelRect() const {
    const float w = float(targetWidth_ > 0 ? targetWidth_ : Screen::width());
    const float h = float(targetHeight_ > 0 ? targetHeight_ : Screen::height());
    return {rect.x * w, rect.y * h, rect.width * w, rect.height * h};
}

float Camera::aspect() const {
    const Rect r = pixelRect();
    return r.height > 0 ? r.width / r.height : 1.0f;
}

Mat4 Camera::worldToCameraMatrix() const {
    const Transform& t = transform();
    const Vec3 eye = t.position();
    return glm::lookAtLH(eye, eye + t.forward(), t.up());
}

Mat4 Camera::projectionMatrix() const {
    return glm::perspectiveLH_NO(fieldOfView * kDeg2Rad, aspect(), nearClipPlane, farClipPlane);
}

// At a 90 degree field of view and aspect 1, a point 10 ahead and 5 to the right has nx = 5 / 10 =
// 0.5, so viewport x = 0.75.
Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    // In camera space z is the distance along forward; the projection only
    // scales x and y by it, so divide directly (no clip-space detour).
    const Vec3 v = Vec3(worldToCameraMatrix() * Vec4(world, 1.0f));
    const float tanHalf = std::tan(fieldOfView * 0.5f * kDeg2Rad);
    // Keeps the divisions finite for a point in the camera's plane. The z returned is the
    // unclamped one; when it is negative the point is behind the camera and x and y come out
    // mirrored, so callers must check its sign.
    const float z = std::abs(v.z) < 1e-7f ? 1e-7f : v.z;
    const float nx = v.x / (z * tanHalf * aspect());
    const float ny = v.y / (z * tanHalf);
    return {nx * 0.5f + 0.5f, ny * 0.5f + 0.5f, v.z};
}

Vec3 Camera::ViewportToScreenPoint(Vec3 vp) const {
    const Rect r = pixelRect();
    return {r.x + vp.x * r.width, r.y + vp.y * r.height, vp.z};
}

Vec3 Camera::ScreenToViewportPoint(Vec3 s) const {
    const Rect r = pixelRect();
    return {r.width > 0 ? (s.x - r.x) / r.width : 0, r.height > 0 ? (s.y - r.y) / r.height : 0,
            s.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

// The inverse of WorldToViewportPoint for a non-zero z. At z = 0 every viewport point gives the
// camera's own position.
Vec3 Camera::ViewportToWorldPoint(Vec3 vp) const {
    const float tanHalf = std::tan(fieldOfView * 0.5f * kDeg2Rad);
    const Vec3 local{(vp.x * 2 - 1) * vp.z * tanHalf * aspect(), (vp.y * 2 - 1) * vp.z * tanHalf,
                     vp.z};
    const Transform& t = transform();
    return t.position() + t.rotation() * local;
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

// The z passed in is ignored. The direction is the offset from the camera to the near point, so
// nearClipPlane must not be 0, or it would have no length.
Ray Camera::ViewportPointToRay(Vec3 vp) const {
    const Vec3 nearPoint = ViewportToWorldPoint({vp.x, vp.y, nearClipPlane});
    return Ray(nearPoint, nearPoint - transform().position());
}

Ray Camera::ScreenPointToRay(Vec3 screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

}  // namespace rg
