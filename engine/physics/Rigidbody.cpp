/*
 * Keeps a body's velocities and pending moves usable whether or not it has a record in a physics
 * world. Without a record, velocities come from the component's own fields and moves go straight
 * to the transform. With one, velocities are read from the Bullet body, and moves wait in the
 * record, where the pose getters see them first. Setters store the filtered value before touching
 * Bullet, so it is kept even when the body is kinematic.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/Records.h"

namespace rg {

using detail::ToBt;
using detail::ToVec3;

namespace {

// Velocity along frozen axes is dropped, as the solver would.
Vec3 Filtered(Vec3 v, RigidbodyConstraints c, RigidbodyConstraints x, RigidbodyConstraints y,
              RigidbodyConstraints z) {
    if (HasConstraint(c, x)) v.x = 0;
    if (HasConstraint(c, y)) v.y = 0;
    if (HasConstraint(c, z)) v.z = 0;
    return v;
}

}  // namespace

Rigidbody::~Rigidbody() {
    // Goes through the stored world_ rather than Current(), because another engine may be current
    // by now.
    if (world_) world_->Remove(*this);
}

void Rigidbody::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->Add(*this);
}

void Rigidbody::OnDisable() {
    if (world_) world_->Remove(*this);
}

Vec3 Rigidbody::velocity() const {
    if (!record_) return velocity_;
    return ToVec3(record_->body->getLinearVelocity());
}

void Rigidbody::SetVelocity(Vec3 v) {
    // With FreezePositionY set, (3, -2, 1) becomes (3, 0, 1) in both the field and Bullet.
    v = Filtered(v, constraints, RigidbodyConstraints::FreezePositionX,
                 RigidbodyConstraints::FreezePositionY, RigidbodyConstraints::FreezePositionZ);
    velocity_ = v;
    if (!record_) return;
    // Must precede the kinematic test, which reads the applied settings rather than the
    // component's public ones.
    world_->Refresh(this);
    if (record_->applied.isKinematic) return;  // a kinematic body moves only where it is told
    record_->body->setLinearVelocity(ToBt(v));
}

Vec3 Rigidbody::angularVelocity() const {
    if (!record_) return angularVelocity_;
    return ToVec3(record_->body->getAngularVelocity());
}

void Rigidbody::SetAngularVelocity(Vec3 w) {
    w = Filtered(w, constraints, RigidbodyConstraints::FreezeRotationX,
                 RigidbodyConstraints::FreezeRotationY, RigidbodyConstraints::FreezeRotationZ);
    angularVelocity_ = w;
    if (!record_) return;
    world_->Refresh(this);
    if (record_->applied.isKinematic) return;
    record_->body->setAngularVelocity(ToBt(w));
}

// Starts from the live velocity, so on a dynamic body repeated calls add up.
void Rigidbody::AddVelocity(Vec3 deltaVelocity) { SetVelocity(velocity() + deltaVelocity); }

// The transform is the body's pose between steps (written back after each
// step, taken again before the next), except for a pending move.
Vec3 Rigidbody::position() const {
    if (record_ && record_->movePosition) return *record_->movePosition;
    return transform().position();
}

Quat Rigidbody::rotation() const {
    if (record_ && record_->moveRotation) return *record_->moveRotation;
    return transform().rotation();
}

void Rigidbody::MovePosition(Vec3 p) {
    if (!record_) {
        transform().SetPosition(p);
        return;
    }
    // A later call before the move is consumed replaces this target.
    record_->movePosition = p;
}

void Rigidbody::MoveRotation(Quat q) {
    if (!record_) {
        transform().SetRotation(q);
        return;
    }
    record_->moveRotation = glm::normalize(q);
}

Vec3 Rigidbody::centerOfMass() const {
    if (!record_) return Vec3(0, 0, 0);
    world_->Refresh(const_cast<Rigidbody*>(this));
    // record_ is tested again because Refresh runs in between.
    return record_ ? record_->centerOfMass : Vec3(0, 0, 0);
}

Vec3 Rigidbody::worldCenterOfMass() const {
    const Vec3 local = centerOfMass();
    // Rotates first, then translates; scale is not applied, and a pending move is not reflected.
    return transform().position() + transform().rotation() * local;
}

}  // namespace rg
