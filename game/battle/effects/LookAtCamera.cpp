/*
 * Each frame closes a share of the remaining turn equal to the frame time, about 2% at 0.02 s, so
 * the motion slows as it nears the target.
 */
#include "game/battle/effects/LookAtCamera.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace rg::game {

void LookAtCamera::Update() {
    Camera* cam = Camera::main();
    if (!cam) return;
    Transform& t = transform();
    const Vec3 along = t.position() - cam->transform().position();
    // At the camera's own position there is no direction to normalise.
    if (glm::length(along) < 1e-6f) return;
    const Quat target = LookAlong(glm::normalize(along), kUp);
    t.SetRotation(Lerp(t.rotation(), target, Time::deltaTime()));
}

}  // namespace rg::game
