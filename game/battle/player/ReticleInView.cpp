#include "game/battle/player/ReticleInView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace rg::game {

namespace {

// Depth in front of the camera, never below its near plane.
float DepthOf(const Camera& cam, Vec3 world) {
    return std::max(cam.WorldToViewportPoint(world).z, cam.nearClipPlane);
}

}  // namespace

bool ReticleInView::InView(const Camera& cam, Vec3 world) const {
    const Vec3 v = cam.WorldToViewportPoint(world);
    return v.z > cam.nearClipPlane && v.x >= margin && v.x <= 1 - margin && v.y >= margin &&
           v.y <= 1 - margin;
}

float ReticleInView::DistanceInView(const Camera& cam, Vec3 origin, Vec3 dir) const {
    if (InView(cam, origin + dir * distance)) return distance;
    // The aim line starts near the camera's centre line and leaves the view
    // once, so the in-view part is an interval from the start: bisect its end.
    float in = 0, out = distance;
    for (int i = 0; i < 20; ++i) {
        const float mid = 0.5f * (in + out);
        (InView(cam, origin + dir * mid) ? in : out) = mid;
    }
    return in;
}

void ReticleInView::LateUpdate() {
    Transform& t = transform();
    Transform* aim = t.parent();
    const Camera* cam = Camera::main();
    if (!aim || !cam || distance <= 0) return;
    const Vec3 origin = aim->position();
    const Vec3 dir = aim->forward();
    const float d = DistanceInView(*cam, origin, dir);
    t.SetLocalPosition(Vec3(0, 0, d));
    const float scale = DepthOf(*cam, origin + dir * d) / DepthOf(*cam, origin + dir * distance);
    for (Transform* child : t.children()) child->SetLocalScale(Vec3(scale));
}

}  // namespace rg::game
