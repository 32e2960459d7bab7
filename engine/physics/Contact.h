#pragma once
// What a contact handler (Component::OnTriggerEnter / OnCollisionEnter) is
// told about the other side. The pointers are valid for the duration of the
// handler; keep a Ref if the object is needed later.
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace rg {

class Collider;
class Rigidbody;

struct Contact {
    Collider* collider = nullptr;      // the other collider
    GameObject* gameObject = nullptr;  // the other collider's object
    Rigidbody* rigidbody = nullptr;    // the other collider's body; null for static colliders
    Collider* thisCollider = nullptr;  // the receiving side's collider
    Vec3 point{0, 0, 0};               // world point where the two touch
    Vec3 normal{0, 1, 0};              // unit, pointing from the other collider toward this one
    bool isTrigger = false;            // a trigger contact rather than a collision

    Transform& transform() const { return gameObject->transform(); }
    int layer() const { return gameObject->layer(); }
    const std::string& tag() const { return gameObject->tag(); }
    bool CompareTag(std::string_view t) const { return gameObject->CompareTag(t); }
};

}  // namespace rg
