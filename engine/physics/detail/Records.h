#pragma once
// Bullet-side state of each registered Rigidbody and Collider, owned by the
// PhysicsWorld. Every Bullet collision object carries its record as user
// pointer and its kind as user index, so callbacks find their way back.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/RigidbodyConstraints.h"

namespace rg {
class Collider;
class Rigidbody;
}  // namespace rg

namespace rg::detail {

enum class ObjectKind : int { Collider = 1, Body = 2 };

struct BodyRecord;

// The contact groups an object is in and those it ignores, as bits of the
// world's group numbers (the world numbers each group name it meets).
struct ContactFilter {
    uint32_t groups = 0;   // of a body: those of all its solids
    uint32_t ignored = 0;  // of a body: those every one of its solids ignores

    // Whether nothing of `other` can touch this: all its groups are ignored.
    bool Ignores(const ContactFilter& other) const {
        return other.groups != 0 && (other.groups & ~ignored) == 0;
    }
};
inline bool NeverMeet(const ContactFilter& a, const ContactFilter& b) {
    return a.Ignores(b) || b.Ignores(a);
}

// Where the boxes a collision object consists of were put by the trigger
// dispatcher, worked out once per dispatch however many pairs it is in.
struct BoxListing {
    int dispatch = -1;     // the dispatch it was made for
    int first = 0;         // in the dispatcher's list of boxes
    int count = -1;        // -1: the object is not all boxes
    bool trigger = false;  // a trigger collider's own object
};

struct ColliderRecord {
    Collider* collider = nullptr;
    BodyRecord* attached = nullptr;  // the body it moves with, or null when static
    std::unique_ptr<btCollisionShape> shape;
    Vec3 offset{0, 0, 0};    // of the shape in the collider object's scaled frame
    Vec3 centroid{0, 0, 0};  // same frame
    float volume = 0;
    Vec3 builtScale{1, 1, 1};
    bool builtTrigger = false;
    ContactFilter filter;  // as built
    bool dirty = true;     // shape or attachment must be rebuilt
    // A body came onto its object or one above it: it may belong to that
    // body now (a collider's body is otherwise only looked for when dirty).
    bool recheck = false;

    // A collider of its own in the world (static, or a trigger that follows
    // its body); solid colliders of a body are children of the body's shape.
    std::unique_ptr<btCollisionObject> object;
    bool inWorld = false;
    Vec3 syncedPosition{0, 0, 0};
    Quat syncedRotation{1, 0, 0, 0};

    int childIndex = -1;  // in the body's compound while it is one of its solids
    BoxListing boxes;     // of its own collision object
    // Its collision object was placed since the broadphase last took its
    // bounds (see PhysicsWorld's RefreshBounds).
    bool boundsStale = true;
};

// Feeds the target pose of a kinematic body to Bullet, which moves the body
// there during the step and derives the velocity that pushes others.
struct KinematicTarget : btMotionState {
    btTransform target = btTransform::getIdentity();
    void getWorldTransform(btTransform& t) const override { t = target; }
    void setWorldTransform(const btTransform&) override {}
};

struct BodySettings {
    float mass = -1;
    float drag = -1;
    float angularDrag = -1;
    bool useGravity = false;
    bool isKinematic = false;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    bool operator==(const BodySettings&) const = default;
};

struct BodyRecord {
    Rigidbody* rb = nullptr;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    btEmptyShape emptyShape;  // stands in while the body has no solid collider
    std::vector<ColliderRecord*> solids;
    KinematicTarget kinematicTarget;
    Vec3 centerOfMass{0, 0, 0};  // in the body's unscaled frame
    Vec3 localInertia{1, 1, 1};  // for a mass of 1
    BodySettings applied;
    bool shapeDirty = true;
    bool inWorld = false;
    bool hasSolids = false;
    ContactFilter filter;  // of its solids
    // The transform pose after the last sync; a difference means code moved it.
    Vec3 syncedPosition{0, 0, 0};
    Quat syncedRotation{1, 0, 0, 0};
    std::optional<Vec3> movePosition;
    std::optional<Quat> moveRotation;
    BoxListing boxes;         // of the body's compound
    bool boundsStale = true;  // as a collider's
};

inline ObjectKind KindOf(const btCollisionObject* o) { return ObjectKind(o->getUserIndex()); }
inline BodyRecord* BodyOf(const btCollisionObject* o) {
    return KindOf(o) == ObjectKind::Body ? static_cast<BodyRecord*>(o->getUserPointer()) : nullptr;
}
inline ColliderRecord* ColliderOf(const btCollisionObject* o) {
    return KindOf(o) == ObjectKind::Collider ? static_cast<ColliderRecord*>(o->getUserPointer())
                                             : nullptr;
}
// The flag of a world's collision object (see ColliderRecord::boundsStale).
inline bool& BoundsStale(const btCollisionObject* o) {
    if (ColliderRecord* c = ColliderOf(o)) return c->boundsStale;
    return static_cast<BodyRecord*>(o->getUserPointer())->boundsStale;
}

}  // namespace rg::detail
