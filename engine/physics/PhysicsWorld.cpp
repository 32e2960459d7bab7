#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BatchSweep.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/ContactTracker.h"
#include "engine/physics/detail/RayQuery.h"
#include "engine/physics/detail/Records.h"
#include "engine/physics/detail/TriggerDispatcher.h"

namespace rg {

using namespace detail;

namespace {

// Which pairs Bullet examines at all: only those that can produce a contact
// event or a push. Static colliders never meet each other, a body never
// meets itself, colliders whose contact groups ignore each other never meet,
// a trigger needs a body on either side and a solid pair needs a body that
// physics moves.
struct PairFilter : btOverlapFilterCallback {
    struct Side {
        const BodyRecord* body = nullptr;
        const ContactFilter* filter = nullptr;
        bool trigger = false;
        bool valid = false;
    };
    static Side SideOf(const btBroadphaseProxy* proxy) {
        const auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        Side s;
        if (const ColliderRecord* c = ColliderOf(obj)) {
            s.body = c->attached;
            s.filter = &c->filter;
            s.trigger = c->builtTrigger;
            s.valid = true;
        } else if (const BodyRecord* b = BodyOf(obj)) {
            s.body = b;
            s.filter = &b->filter;
            s.valid = b->hasSolids;
        }
        return s;
    }
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const Side a = SideOf(p0);
        const Side b = SideOf(p1);
        if (!a.valid || !b.valid) return false;
        if (a.body && a.body == b.body) return false;
        if (NeverMeet(*a.filter, *b.filter)) return false;
        if (a.trigger || b.trigger) return a.body || b.body;
        return (a.body && !a.body->applied.isKinematic) || (b.body && !b.body->applied.isKinematic);
    }
};

// The engine's drag slows a body by 1 / (1 + drag * dt) per step; Bullet
// damps by (1 - damping)^dt. This is the damping that matches at `dt`.
float DragToDamping(float drag, float dt) {
    if (drag <= 0 || dt <= 0) return 0;
    return std::clamp(1.0f - std::pow(1.0f + drag * dt, -1.0f / dt), 0.0f, 1.0f);
}

btVector3 FreeAxes(RigidbodyConstraints c, RigidbodyConstraints x, RigidbodyConstraints y,
                   RigidbodyConstraints z) {
    return {HasConstraint(c, x) ? 0.0f : 1.0f, HasConstraint(c, y) ? 0.0f : 1.0f,
            HasConstraint(c, z) ? 0.0f : 1.0f};
}

bool InPlay(const GameObject& g) { return g.activeInHierarchy() && !g.isDestroyPending(); }

// The transform's lossy scale, the same product of the scales up the chain,
// without working out the world pose it keeps with it: a check of every
// collider each sync would otherwise work out each moved pose twice, once
// here and once after the step's moves.
Vec3 ScaleOf(const Transform& t) {
    return t.parent() ? ScaleOf(*t.parent()) * t.localScale() : t.localScale();
}

}  // namespace

// The region in which the broadphase tells bounds apart finely; objects
// beyond it still meet, only found more slowly.
constexpr float kWorldHalfSize = 1e5f;

struct PhysicsWorld::Impl {
    btDefaultCollisionConfiguration config;
    TriggerDispatcher dispatcher{&config};
    // Sweep and prune: nearly every body moves every step, mostly along the
    // road and in step with its neighbours, so keeping the bounds sorted on
    // each axis costs a few swaps where a tree would take out and put back
    // most of its leaves (and test again every pair it keeps). The whole
    // step's bounds are sorted at once (see BatchSweep). Casts do not ask it
    // (see rayCandidates).
    int capacity;
    TriggerPairCache pairCache;
    BatchSweep broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    PairFilter filter;

    std::vector<std::unique_ptr<BodyRecord>> bodies;
    std::vector<std::unique_ptr<ColliderRecord>> colliders;
    ContactTracker tracker;
    std::vector<ContactBegin> pendingBegins;
    // Contact group names by number; bit n of a ContactFilter is group n.
    std::vector<std::string> contactGroups{""};
    Vec3 gravity{0, -9.81f, 0};
    bool topologyDirty = false;
    // The broadphase's bounds lag behind poses or objects, and so do the
    // casts' candidates.
    bool aabbsStale = false;
    // Every collision object a ray may meet, with its bounds: casts make one
    // pass over this list, where the sweep would visit its sorted ends one
    // by one (or keep a second tree up to date every step).
    RayCandidates rayCandidates;
    // Casts take the poses code set since the last sync once per frame and
    // once after each step (whose contact handlers may move things).
    int steps = 0;
    int castSyncFrame = -1;
    int castSyncStep = -1;

    explicit Impl(int capacity)
        : capacity(capacity),
          broadphase(btVector3(-kWorldHalfSize, -kWorldHalfSize, -kWorldHalfSize),
                     btVector3(kWorldHalfSize, kWorldHalfSize, kWorldHalfSize), &pairCache) {
        // A trigger pair leaving the broadphase while touching (for a moment,
        // or with an object taken out to be rebuilt) goes on touching if it
        // comes back by the next step.
        pairCache.onRemove = [this](const btBroadphasePair& pair) {
            dispatcher.ForEachTouching(pair, [this](int a, int b) { tracker.CarryOver(a, b); });
        };
        world.setGravity(ToBt(gravity));
        world.getPairCache()->setOverlapFilterCallback(&filter);
        // Statics are refreshed by hand when moved; bodies and the triggers
        // that follow them never sleep, so Bullet updates them every step.
        world.setForceUpdateAllAabbs(false);
    }
    ~Impl() {
        for (auto& b : bodies) {
            if (b->inWorld) world.removeRigidBody(b->body.get());
        }
        for (auto& c : colliders) {
            if (c->inWorld) world.removeCollisionObject(c->object.get());
        }
        pairCache.onRemove = nullptr;
    }

    // Whether the world has room for one more collision object.
    bool HasRoom() const {
        if (world.getNumCollisionObjects() < capacity) return true;
        log::Error("physics: the world is full ({} objects); what comes later stays out of it",
                   capacity);
        return false;
    }

    // An object just taken in has the bounds of its shape without the
    // contact margin a step adds: casts take them again (see RefreshBounds).
    void NoteAdded(btCollisionObject& obj) {
        BoundsStale(&obj) = true;
        aabbsStale = true;
    }

    // Brings the broadphase's bounds up to the poses as Bullet's updateAabbs
    // does, but only for the objects placed since their bounds were taken. A
    // step takes every moving object's bounds, then moves the dynamic bodies.
    void RefreshBounds() {
        const btCollisionObjectArray& objects = world.getCollisionObjectArray();
        for (int i = 0; i < objects.size(); ++i) {
            btCollisionObject* obj = objects[i];
            bool& stale = BoundsStale(obj);
            if (!stale || !obj->isActive()) continue;
            stale = false;
            world.updateSingleAabb(obj);
        }
    }
    // Bodies without solid colliders are nothing a ray can meet.
    void CollectRayCandidates() {
        const btCollisionObjectArray& objects = world.getCollisionObjectArray();
        rayCandidates.Clear(size_t(objects.size()));
        for (int i = 0; i < objects.size(); ++i) {
            btCollisionObject* obj = objects[i];
            if (const BodyRecord* b = BodyOf(obj); b && !b->hasSolids) continue;
            btVector3 lo, hi;
            broadphase.getAabb(obj->getBroadphaseHandle(), lo, hi);
            rayCandidates.Add(obj, lo, hi);
        }
    }

    float FixedDt() const {
        Engine* e = Engine::TryCurrent();
        return e ? e->time().fixedDeltaTime : 0.02f;
    }

    // --- contact groups -----------------------------------------------------

    // The group's bit, numbering a name at its first use; 0 (no group) once
    // every bit is taken.
    uint32_t GroupBit(const std::string& name) {
        auto it = std::find(contactGroups.begin(), contactGroups.end(), name);
        if (it == contactGroups.end()) {
            if (contactGroups.size() == 32) {
                log::Error("physics: more than 32 contact groups; '{}' filters nothing", name);
                return 0;
            }
            it = contactGroups.insert(contactGroups.end(), name);
        }
        return uint32_t(1) << (it - contactGroups.begin());
    }
    ContactFilter FilterOf(const Collider& c) {
        ContactFilter f{GroupBit(c.contactGroup), 0};
        for (const std::string& name : c.ignoresContactGroups) f.ignored |= GroupBit(name);
        return f;
    }

    // --- body settings ------------------------------------------------------

    void ApplySettings(BodyRecord& b, bool force) {
        const Rigidbody& rb = *b.rb;
        BodySettings want{std::max(rb.mass, 1e-4f),
                          std::max(rb.drag, 0.0f),
                          std::max(rb.angularDrag, 0.0f),
                          rb.useGravity,
                          rb.isKinematic,
                          rb.constraints};
        if (!force && want == b.applied) return;
        btRigidBody& body = *b.body;
        const bool kinematicChanged = force || want.isKinematic != b.applied.isKinematic;
        // Pair filtering and gravity are decided when Bullet adds a body, so a
        // change of kind re-adds it.
        const bool readd = kinematicChanged && b.inWorld;
        if (readd) world.removeRigidBody(&body);
        if (kinematicChanged) {
            if (want.isKinematic) {
                body.setCollisionFlags(body.getCollisionFlags() |
                                       btCollisionObject::CF_KINEMATIC_OBJECT);
                b.kinematicTarget.target = body.getWorldTransform();
                body.setMotionState(&b.kinematicTarget);
            } else {
                body.setCollisionFlags(body.getCollisionFlags() &
                                       ~btCollisionObject::CF_KINEMATIC_OBJECT);
                body.setMotionState(nullptr);
                if (!force) {
                    body.setLinearVelocity(btVector3(0, 0, 0));
                    body.setAngularVelocity(btVector3(0, 0, 0));
                }
            }
        }
        if (want.isKinematic) {
            body.setMassProps(0, btVector3(0, 0, 0));
        } else {
            body.setMassProps(want.mass, ToBt(b.localInertia * want.mass));
        }
        // setMassProps marks a massless body static; a kinematic one is not.
        body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT);
        body.updateInertiaTensor();
        body.setGravity(want.useGravity && !want.isKinematic ? ToBt(gravity) : btVector3(0, 0, 0));

        const RigidbodyConstraints c = want.constraints;
        const btVector3 linear =
            FreeAxes(c, RigidbodyConstraints::FreezePositionX,
                     RigidbodyConstraints::FreezePositionY, RigidbodyConstraints::FreezePositionZ);
        const btVector3 angular =
            FreeAxes(c, RigidbodyConstraints::FreezeRotationX,
                     RigidbodyConstraints::FreezeRotationY, RigidbodyConstraints::FreezeRotationZ);
        body.setLinearFactor(linear);
        body.setAngularFactor(angular);
        if (!want.isKinematic) {
            body.setLinearVelocity(body.getLinearVelocity() * linear);
            body.setAngularVelocity(body.getAngularVelocity() * angular);
        }
        const float dt = FixedDt();
        body.setDamping(DragToDamping(want.drag, dt), DragToDamping(want.angularDrag, dt));
        b.applied = want;
        if (readd) {
            world.addRigidBody(&body);
            NoteAdded(body);
        }
    }

    // --- topology -----------------------------------------------------------

    // The nearest registered body on the collider's object or its parents.
    BodyRecord* FindBody(const Collider& c) const {
        for (Transform* t = &c.transform(); t; t = t->parent()) {
            for (const auto& comp : t->gameObject().components()) {
                if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && rb->record_) {
                    return rb->record_;
                }
            }
        }
        return nullptr;
    }

    // Takes a body's compound apart so that none of its child shapes is used
    // by Bullet any more; RebuildBody puts it together again.
    void DismantleBody(BodyRecord& b) {
        if (b.inWorld) {
            world.removeRigidBody(b.body.get());
            b.inWorld = false;
            aabbsStale = true;
        }
        b.body->setCollisionShape(&b.emptyShape);
        b.compound.reset();
        b.hasSolids = false;
        b.shapeDirty = true;
    }

    void RemoveStandalone(ColliderRecord& c) {
        if (c.inWorld) {
            world.removeCollisionObject(c.object.get());
            c.inWorld = false;
            aabbsStale = true;
        }
    }

    void DetachFromBody(ColliderRecord& c) {
        if (!c.attached) return;
        auto& solids = c.attached->solids;
        auto it = std::find(solids.begin(), solids.end(), &c);
        if (it != solids.end()) solids.erase(it);
        c.childIndex = -1;
    }

    void PlaceStandalone(ColliderRecord& c) {
        const Transform& t = c.collider->transform();
        c.syncedPosition = t.position();
        c.syncedRotation = t.rotation();
        c.object->setWorldTransform(
            ToBt(c.syncedPosition + c.syncedRotation * c.offset, c.syncedRotation));
        c.boundsStale = true;
    }

    void AddStandalone(ColliderRecord& c) {
        if (!c.object) {
            c.object = std::make_unique<btCollisionObject>();
            c.object->setUserPointer(&c);
            c.object->setUserIndex(int(ObjectKind::Collider));
        }
        c.object->setCollisionShape(c.shape.get());
        int flags = btCollisionObject::CF_STATIC_OBJECT;
        if (c.builtTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        c.object->setCollisionFlags(flags);
        // A collider that follows a body moves every step; a static one only
        // when code moves it, and then its bounds are refreshed by hand.
        c.object->forceActivationState(c.attached ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
        PlaceStandalone(c);
        if (!HasRoom()) return;
        world.addCollisionObject(c.object.get(), btBroadphaseProxy::DefaultFilter,
                                 btBroadphaseProxy::AllFilter);
        NoteAdded(*c.object);
        c.inWorld = true;
    }

    void RebuildBody(BodyRecord& b) {
        DismantleBody(b);
        Transform& t = b.rb->transform();
        const Vec3 p = t.position();
        const Quat q = t.rotation();
        const Quat qi = glm::inverse(q);
        std::sort(b.solids.begin(), b.solids.end(),
                  [](const ColliderRecord* x, const ColliderRecord* y) {
                      return x->collider->GetInstanceID() < y->collider->GetInstanceID();
                  });

        struct Child {
            Vec3 position;
            Quat rotation;
        };
        std::vector<Child> children;
        Vec3 weighted{0, 0, 0};
        float totalVolume = 0;
        for (ColliderRecord* s : b.solids) {
            const Transform& ct = s->collider->transform();
            const Vec3 pivot = ct.position();
            const Quat qc = ct.rotation();
            children.push_back({qi * (pivot + qc * s->offset - p), qi * qc});
            const float v = std::max(s->volume, 1e-6f);
            weighted += qi * (pivot + qc * s->centroid - p) * v;
            totalVolume += v;
        }
        b.centerOfMass = totalVolume > 0 ? weighted / totalVolume : Vec3(0, 0, 0);
        b.hasSolids = !b.solids.empty();
        b.filter = ContactFilter{0, b.hasSolids ? ~uint32_t(0) : 0};
        for (const ColliderRecord* s : b.solids) {
            b.filter.groups |= s->filter.groups;
            b.filter.ignored &= s->filter.ignored;
        }
        b.localInertia = Vec3(1, 1, 1);
        if (b.hasSolids) {
            b.compound = std::make_unique<btCompoundShape>(true, int(b.solids.size()));
            for (size_t i = 0; i < b.solids.size(); ++i) {
                b.compound->addChildShape(
                    ToBt(children[i].position - b.centerOfMass, children[i].rotation),
                    b.solids[i]->shape.get());
                b.solids[i]->childIndex = int(i);
            }
            btVector3 inertia;
            b.compound->calculateLocalInertia(1, inertia);
            b.localInertia = ToVec3(inertia);
            b.body->setCollisionShape(b.compound.get());
        }
        const btTransform pose = ToBt(p + q * b.centerOfMass, q);
        b.body->setWorldTransform(pose);
        b.body->setInterpolationWorldTransform(pose);
        b.kinematicTarget.target = pose;
        b.syncedPosition = p;
        b.syncedRotation = q;
        ApplySettings(b, true);
        b.shapeDirty = false;
        if (!HasRoom()) return;
        world.addRigidBody(b.body.get());
        NoteAdded(*b.body);
        b.inWorld = true;
    }

    // Notices an authored change of the collider (trigger flag, size, mesh,
    // scale).
    void CheckColliderChange(ColliderRecord& c) {
        if (c.dirty) {
            topologyDirty = true;
            return;
        }
        const Collider& col = *c.collider;
        if (col.isTrigger != c.builtTrigger || col.ShapeSettingsChanged() ||
            ScaleOf(col.transform()) != c.builtScale) {
            c.dirty = true;
            topologyDirty = true;
        }
    }
    void CheckColliderChanges() {
        for (auto& c : colliders) CheckColliderChange(*c);
    }

    void RefreshTopology() {
        if (!topologyDirty) return;
        topologyDirty = false;
        // Work out every collider's body first, and take apart every body
        // whose solids change, before any shape is replaced.
        std::vector<std::pair<ColliderRecord*, BodyRecord*>> changes;
        for (auto& c : colliders) {
            if (!c->dirty && !c->recheck) continue;
            c->recheck = false;
            BodyRecord* want = FindBody(*c->collider);
            if (!c->dirty && want == c->attached) continue;
            changes.emplace_back(c.get(), want);
            if (c->attached && c->childIndex >= 0) DismantleBody(*c->attached);
            if (want && !c->collider->isTrigger) DismantleBody(*want);
        }
        for (auto& [c, want] : changes) {
            RemoveStandalone(*c);
            DetachFromBody(*c);
            if (want != c->attached) tracker.Forget(c->collider->GetInstanceID());
            c->attached = want;
            const Vec3 scale = c->collider->transform().lossyScale();
            Collider::Shape s = c->collider->BuildShape(scale);
            c->collider->RememberShapeSettings();
            c->shape = std::move(s.shape);
            c->offset = s.offset;
            c->centroid = s.centroid;
            c->volume = s.volume;
            c->builtScale = scale;
            c->builtTrigger = c->collider->isTrigger;
            c->filter = FilterOf(*c->collider);
            c->dirty = false;
            if (!c->shape) continue;  // nothing to collide with (a collider without mesh)
            c->shape->setUserPointer(c);
            if (want && !c->builtTrigger) {
                want->solids.push_back(c);
            } else {
                AddStandalone(*c);
            }
        }
        for (auto& b : bodies) {
            if (b->shapeDirty) RebuildBody(*b);
        }
    }

    // --- poses --------------------------------------------------------------

    void Teleport(BodyRecord& b, const btTransform& pose) {
        b.body->setWorldTransform(pose);
        b.body->setInterpolationWorldTransform(pose);
        b.kinematicTarget.target = pose;
        b.boundsStale = true;
    }

    // Takes poses set by code. With `stepping`, pending MovePosition and
    // MoveRotation calls are applied too (they belong to the coming step).
    void SyncPoses(bool stepping) {
        for (auto& bp : bodies) {
            BodyRecord& b = *bp;
            if (!b.inWorld) continue;
            Transform& t = b.rb->transform();
            Vec3 p = t.position();
            Quat q = t.rotation();
            const bool moving = stepping && (b.movePosition || b.moveRotation);
            if (moving) {
                if (b.movePosition) t.SetPosition(p = *b.movePosition);
                if (b.moveRotation) t.SetRotation(q = glm::normalize(*b.moveRotation));
                const btTransform target = ToBt(p + q * b.centerOfMass, q);
                if (b.applied.isKinematic) {
                    b.kinematicTarget.target = target;  // swept through the step
                } else {
                    Teleport(b, target);
                }
                b.movePosition.reset();
                b.moveRotation.reset();
            } else if (p != b.syncedPosition || q != b.syncedRotation) {
                Teleport(b, ToBt(p + q * b.centerOfMass, q));
            } else if (b.applied.isKinematic) {
                b.kinematicTarget.target = b.body->getWorldTransform();
            }
            b.syncedPosition = t.position();
            b.syncedRotation = t.rotation();
        }
        for (auto& cp : colliders) {
            ColliderRecord& c = *cp;
            if (!c.inWorld) continue;
            const Transform& t = c.collider->transform();
            const Vec3 p = t.position();
            const Quat q = t.rotation();
            if (p == c.syncedPosition && q == c.syncedRotation) continue;
            PlaceStandalone(c);
            if (!c.attached) world.updateSingleAabb(c.object.get());
        }
    }

    // After a step, which took the bounds of every moving object and then
    // moved the dynamic bodies on: dynamic bodies tell their objects where
    // physics took them; triggers that ride on them follow so that casts see
    // them where they are.
    void WriteBack() {
        for (auto& bp : bodies) {
            BodyRecord& b = *bp;
            b.boundsStale = !b.applied.isKinematic;
            if (!b.inWorld || b.applied.isKinematic) continue;
            const btTransform& pose = b.body->getWorldTransform();
            const Quat q = glm::normalize(ToQuat(pose.getRotation()));
            const Vec3 p = ToVec3(pose.getOrigin()) - q * b.centerOfMass;
            Transform& t = b.rb->transform();
            if (p == b.syncedPosition && q == b.syncedRotation) continue;
            t.SetPosition(p);
            t.SetRotation(q);
            b.syncedPosition = t.position();
            b.syncedRotation = t.rotation();
        }
        for (auto& cp : colliders) {
            ColliderRecord& c = *cp;
            c.boundsStale = false;
            if (!c.inWorld || !c.attached || c.attached->applied.isKinematic) continue;
            const Transform& t = c.collider->transform();
            if (t.position() != c.syncedPosition || t.rotation() != c.syncedRotation) {
                PlaceStandalone(c);
            }
        }
    }

    void Sync(bool stepping) {
        CheckColliderChanges();
        for (auto& b : bodies) ApplySettings(*b, false);
        RefreshTopology();
        SyncPoses(stepping);
        aabbsStale = true;
    }
};

// --- PhysicsWorld ------------------------------------------------------------

PhysicsWorld::PhysicsWorld(Engine& engine, int capacity)
    : engine_(&engine), impl_(std::make_unique<Impl>(capacity)) {
    engine_->AddSystem(this);
}

PhysicsWorld::~PhysicsWorld() {
    if (engine_) engine_->RemoveSystem(this);
    for (auto& b : impl_->bodies) {
        b->rb->world_ = nullptr;
        b->rb->record_ = nullptr;
    }
    for (auto& c : impl_->colliders) {
        c->collider->world_ = nullptr;
        c->collider->record_ = nullptr;
    }
}

PhysicsWorld* PhysicsWorld::Current() {
    Engine* e = Engine::TryCurrent();
    return e ? e->GetSystem<PhysicsWorld>() : nullptr;
}

Vec3 PhysicsWorld::gravity() const { return impl_->gravity; }

void PhysicsWorld::SetGravity(Vec3 g) {
    impl_->gravity = g;
    impl_->world.setGravity(ToBt(g));
    for (auto& b : impl_->bodies) {
        if (b->applied.useGravity && !b->applied.isKinematic) b->body->setGravity(ToBt(g));
    }
}

size_t PhysicsWorld::bodyCount() const { return impl_->bodies.size(); }
size_t PhysicsWorld::colliderCount() const { return impl_->colliders.size(); }
size_t PhysicsWorld::touchingPairCount() const {
    return impl_->tracker.touchingCount() + impl_->dispatcher.persistingCount();
}

void PhysicsWorld::Add(Rigidbody& rb) {
    if (rb.record_) return;
    auto rec = std::make_unique<BodyRecord>();
    rec->rb = &rb;
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, &rec->emptyShape);
    rec->body = std::make_unique<btRigidBody>(info);
    rec->body->setUserPointer(rec.get());
    rec->body->setUserIndex(int(ObjectKind::Body));
    rec->body->setFlags(rec->body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    rec->body->forceActivationState(DISABLE_DEACTIVATION);
    rec->body->setLinearVelocity(ToBt(rb.velocity_));
    rec->body->setAngularVelocity(ToBt(rb.angularVelocity_));
    rb.record_ = rec.get();
    rb.world_ = this;
    impl_->bodies.push_back(std::move(rec));
    // Colliders on the object and its children move over to this body at
    // the next refresh.
    rb.gameObject().Visit(true, [](GameObject& g) {
        for (const auto& comp : g.components()) {
            if (auto* c = dynamic_cast<Collider*>(comp.get()); c && c->record_)
                c->record_->recheck = true;
        }
        return true;
    });
    impl_->topologyDirty = true;
}

void PhysicsWorld::Remove(Rigidbody& rb) {
    BodyRecord* rec = rb.record_;
    if (!rec) return;
    rb.velocity_ = ToVec3(rec->body->getLinearVelocity());
    rb.angularVelocity_ = ToVec3(rec->body->getAngularVelocity());
    impl_->DismantleBody(*rec);
    for (auto& c : impl_->colliders) {
        if (c->attached != rec) continue;
        impl_->RemoveStandalone(*c);
        c->attached = nullptr;
        c->childIndex = -1;
        c->dirty = true;  // becomes static, or joins a body further up
        impl_->tracker.Forget(c->collider->GetInstanceID());
    }
    rb.record_ = nullptr;
    rb.world_ = nullptr;
    std::erase_if(impl_->bodies, [rec](const auto& b) { return b.get() == rec; });
    impl_->topologyDirty = true;
}

void PhysicsWorld::Add(Collider& c) {
    if (c.record_) return;
    auto rec = std::make_unique<ColliderRecord>();
    rec->collider = &c;
    c.record_ = rec.get();
    c.world_ = this;
    impl_->colliders.push_back(std::move(rec));
    impl_->topologyDirty = true;
}

void PhysicsWorld::Remove(Collider& c) {
    ColliderRecord* rec = c.record_;
    if (!rec) return;
    if (rec->attached && rec->childIndex >= 0) impl_->DismantleBody(*rec->attached);
    impl_->RemoveStandalone(*rec);
    impl_->DetachFromBody(*rec);
    impl_->tracker.Forget(c.GetInstanceID());
    c.record_ = nullptr;
    c.world_ = nullptr;
    std::erase_if(impl_->colliders, [rec](const auto& p) { return p.get() == rec; });
    impl_->topologyDirty = true;
}

void PhysicsWorld::Refresh(Rigidbody* rb) {
    if (rb && rb->record_) impl_->ApplySettings(*rb->record_, false);
    if (!impl_->topologyDirty) return;
    // The body's own solids shape it; authored changes of the other colliders
    // wait for the next sync (a refresh comes with every spawned body).
    if (rb && rb->record_) {
        for (ColliderRecord* s : rb->record_->solids) impl_->CheckColliderChange(*s);
    }
    impl_->RefreshTopology();
}

void PhysicsWorld::SyncTransforms() {
    impl_->Sync(false);
    impl_->castSyncFrame = engine_->time().frameCount;
    impl_->castSyncStep = impl_->steps;
}

void PhysicsWorld::FixedStep(float dt) {
    if (dt <= 0) return;
    impl_->Sync(true);
    impl_->world.stepSimulation(dt, 0, dt);
    impl_->WriteBack();
    impl_->aabbsStale = true;
    ++impl_->steps;
    impl_->pendingBegins =
        impl_->tracker.Update(impl_->dispatcher, impl_->dispatcher.proximities());
    DeliverContacts();
}

void PhysicsWorld::OnObjectDestroyed(GameObject& obj) {
    for (const auto& comp : obj.components()) {
        if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && rb->world_ == this) Remove(*rb);
        if (auto* c = dynamic_cast<Collider*>(comp.get()); c && c->world_ == this) Remove(*c);
    }
}

bool PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask,
                           RaycastHit* hit) {
    const float len = glm::length(direction);
    if (!(len > 1e-8f) || !(maxDistance > 0) || !std::isfinite(len)) return false;
    if (impl_->topologyDirty || impl_->castSyncFrame != engine_->time().frameCount ||
        impl_->castSyncStep != impl_->steps) {
        SyncTransforms();
    }
    if (impl_->aabbsStale) {
        impl_->RefreshBounds();
        impl_->CollectRayCandidates();
        impl_->aabbsStale = false;
    }
    const Vec3 dir = direction / len;
    // Bullet works in floats: keep "infinite" casts at a distance it can handle.
    const float reach = std::min(maxDistance, 1e6f);
    const btVector3 from = ToBt(origin);
    const btVector3 to = ToBt(origin + dir * reach);
    RayQuery query(from, to, mask.value);
    query.Run(impl_->rayCandidates);
    if (!query.hit) return false;
    if (hit) {
        Collider* c = query.hit->collider;
        hit->collider = c;
        hit->gameObject = &c->gameObject();
        hit->rigidbody = c->attachedRigidbody();
        hit->distance = query.fraction * reach;
        hit->point = origin + dir * hit->distance;
        const Vec3 n = ToVec3(query.normal);
        const float nl = glm::length(n);
        hit->normal = nl > 0 ? n / nl : -dir;
    }
    return true;
}

// Contact handlers may destroy, deactivate or move anything, including the
// colliders of later events; every call checks again that both sides are
// still in play.
void PhysicsWorld::DeliverContacts() {
    std::vector<ContactBegin> begins;
    begins.swap(impl_->pendingBegins);
    auto inPlay = [this](const Ref<Collider>& ref) {
        Collider* c = ref.get();
        if (!c || c->world_ != this || !c->record_ || !InPlay(c->gameObject())) return false;
        Rigidbody* rb = c->attachedRigidbody();
        return !rb || InPlay(rb->gameObject());
    };
    // Lists reused from one delivery to the next (handlers cannot step
    // physics, so deliveries never nest).
    std::vector<Ref<GameObject>> targets;
    std::vector<Ref<Component>> comps;
    auto deliver = [&](const Ref<Collider>& self, const Ref<Collider>& other, Vec3 point,
                       Vec3 normal, bool trigger) {
        if (!inPlay(self) || !inPlay(other)) return;
        targets.assign(1, Ref<GameObject>(&self->gameObject()));
        if (Rigidbody* rb = self->attachedRigidbody();
            rb && &rb->gameObject() != &self->gameObject()) {
            targets.emplace_back(&rb->gameObject());
        }
        for (const Ref<GameObject>& target : targets) {
            if (!target) continue;
            comps.clear();
            for (const auto& comp : target->components()) comps.emplace_back(comp.get());
            for (const Ref<Component>& comp : comps) {
                if (!comp || !inPlay(self) || !inPlay(other) || !InPlay(*target)) return;
                Contact contact;
                contact.collider = other.get();
                contact.gameObject = &other->gameObject();
                contact.rigidbody = other->attachedRigidbody();
                contact.thisCollider = self.get();
                contact.point = point;
                contact.normal = normal;
                contact.isTrigger = trigger;
                if (trigger) {
                    comp->OnTriggerEnter(contact);
                } else {
                    comp->OnCollisionEnter(contact);
                }
            }
        }
    };
    for (const ContactBegin& b : begins) {
        if (!inPlay(b.a) || !inPlay(b.b)) continue;
        deliver(b.a, b.b, b.point, b.normalOnB, b.trigger);
        deliver(b.b, b.a, b.point, -b.normalOnB, b.trigger);
    }
}

}  // namespace rg
