/*
 * Puts a collider into the current physics world on enable and takes it out on disable or
 * destruction.
 */
#include "engine/physics/Collider.h"

#include <BulletCollision/CollisionShapes/btCollisionShape.h>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/Records.h"

namespace rg {

Collider::~Collider() {
    if (world_) world_->Remove(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    if (!record_) return nullptr;
    // Colliders are matched to their bodies in a refresh; one just enabled has none before it.
    if (world_) world_->Refresh();
    return record_ && record_->attached ? record_->attached->rb : nullptr;
}

void Collider::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->Add(*this);
}

void Collider::OnDisable() {
    if (world_) world_->Remove(*this);
}

}  // namespace rg
