#pragma once
// A body moved by physics, or by code when kinematic. The colliders on its
// object and on children without a nearer Rigidbody make up its shape; its
// centre of mass is the volume-weighted centre of those shapes.
//
// Moving the object's transform by code teleports the body at the next step.
// MovePosition/MoveRotation move a kinematic body to the target during the
// next step, pushing dynamic bodies in the way; on a dynamic body they
// teleport it. After each step a dynamic body's pose is written to its
// transform.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/RigidbodyConstraints.h"

namespace rg {

class PhysicsWorld;
namespace detail {
struct BodyRecord;
}

class Rigidbody : public Component {
  public:
    Rigidbody() = default;
    ~Rigidbody() override;

    // Authored settings; a change takes effect at the next physics step or
    // body call.
    float mass = 1;
    float drag = 0;             // linear slow-down per second
    float angularDrag = 0.05f;  // angular slow-down per second
    bool useGravity = true;
    bool isKinematic = false;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;

    // World-space velocity, units per second. Frozen axes read and stay 0.
    Vec3 velocity() const;
    void SetVelocity(Vec3 v);
    // World-space angular velocity, radians per second about each axis.
    Vec3 angularVelocity() const;
    void SetAngularVelocity(Vec3 w);

    // The body's pose (the object's pivot), as physics sees it.
    Vec3 position() const;
    Quat rotation() const;
    void MovePosition(Vec3 position);
    void MoveRotation(Quat rotation);

    // Centre of mass in the object's frame and in world space.
    Vec3 centerOfMass() const;
    Vec3 worldCenterOfMass() const;

    // Instant change of velocity, as from a blow (units per second).
    void AddVelocity(Vec3 deltaVelocity);

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;
    detail::BodyRecord* record_ = nullptr;
    // Kept while the body is outside a world (inactive object).
    Vec3 velocity_{0, 0, 0};
    Vec3 angularVelocity_{0, 0, 0};
};

}  // namespace rg
