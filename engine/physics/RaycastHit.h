#pragma once
// The nearest surface a ray cast met.
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace rg {

class Collider;
class Rigidbody;

struct RaycastHit {
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;  // the collider's object
    Rigidbody* rigidbody = nullptr;    // the collider's body, or null
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 0, 0};  // unit surface normal at the point, facing the ray's origin side
    float distance = 0;    // from the ray's origin to the point

    Transform& transform() const { return gameObject->transform(); }
};

}  // namespace rg
