#pragma once
// The physics of one Engine, on Bullet. Construct it after the Engine and
// destroy it before (it registers itself as an EngineSystem):
//
//     rg::Engine engine;
//     rg::PhysicsWorld physics(engine);
//
// Rigidbody and Collider components join the world of the current engine
// when enabled and leave it when disabled or destroyed. Each fixed step the
// world takes the poses of objects moved by code, steps Bullet by the fixed
// step, writes dynamic bodies back to their transforms, then delivers
// contact begin events. A time scale of 0 means no fixed steps, so nothing
// moves and no contact begins.
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/core/Ray.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"

namespace rg {

class Collider;
class Rigidbody;

class PhysicsWorld : public EngineSystem {
  public:
    // How many bodies and standalone colliders (statics and triggers) a
    // world holds by default. Past its capacity, what is added stays out of
    // the world for good and an error is logged.
    static constexpr int kDefaultCapacity = 16384;

    explicit PhysicsWorld(Engine& engine, int capacity = kDefaultCapacity);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The current engine's physics world, or null when it has none.
    static PhysicsWorld* Current();

    void FixedStep(float dt) override;
    void OnObjectDestroyed(GameObject& obj) override;
    void OnEngineDestroyed() override { engine_ = nullptr; }

    Vec3 gravity() const;
    void SetGravity(Vec3 g);

    // The nearest collider on a layer of `mask` that the ray meets within
    // `maxDistance`, trigger colliders included. Layers are read at the time
    // of the cast. `hit` may be null.
    bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask, RaycastHit* hit);

    // Takes colliders, bodies and transforms changed by code into Bullet. Runs
    // by itself before each step, and before the first cast of each frame and
    // the first cast after each step; call it when code moves colliders
    // between two casts of the same frame.
    void SyncTransforms();

    size_t bodyCount() const;
    size_t colliderCount() const;
    // Collider pairs currently touching (diagnostics and tests).
    size_t touchingPairCount() const;

  private:
    friend class Collider;
    friend class Rigidbody;
    struct Impl;

    void Add(Rigidbody& rb);
    void Remove(Rigidbody& rb);
    void Add(Collider& c);
    void Remove(Collider& c);
    // Builds what registration requires, with the authored changes of `rb`'s
    // own colliders, so that body calls act on an up-to-date Bullet body;
    // applies `rb`'s settings first. Other authored changes are taken at the
    // next sync (every step, and every cast after code moved things).
    void Refresh(Rigidbody* rb = nullptr);
    void DeliverContacts();

    Engine* engine_;  // cleared when the engine goes first
    std::unique_ptr<Impl> impl_;
};

}  // namespace rg
