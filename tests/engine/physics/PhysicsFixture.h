#pragma once
// A headless engine with a physics world, the game's named layers and small
// builders for the objects the tests need.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace rg::test {

inline constexpr int kEnemyCarLayer = 8;
inline constexpr int kGroundLayer = 9;
inline constexpr int kEnemyCarDieLayer = 10;

// Writes down every contact begin its object receives.
struct ContactLog : Component {
    struct Entry {
        bool trigger;
        std::string other;  // the other collider's object
        std::string otherTag;
        int otherLayer;
        Vec3 point;
        Vec3 normal;
        bool otherHasBody;
    };
    std::vector<Entry> entries;
    void OnTriggerEnter(const Contact& c) override { Add(true, c); }
    void OnCollisionEnter(const Contact& c) override { Add(false, c); }
    void Add(bool trigger, const Contact& c) {
        entries.push_back({trigger, c.gameObject->name(), c.tag(), c.layer(), c.point, c.normal,
                           c.rigidbody != nullptr});
    }
    int Count(bool trigger, const std::string& other) const {
        int n = 0;
        for (const Entry& e : entries) n += (e.trigger == trigger && e.other == other) ? 1 : 0;
        return n;
    }
};

class PhysicsTest : public ::testing::Test {
  protected:
    static constexpr float kStep = 0.02f;

    PhysicsTest() {
        Layers::Reset();
        Layers::SetName(kEnemyCarLayer, "EnemyCar");
        Layers::SetName(kGroundLayer, "Ground");
        Layers::SetName(kEnemyCarDieLayer, "EnemyCarDie");
    }
    ~PhysicsTest() override { Layers::Reset(); }

    // One frame of exactly one fixed step (at time scale 1).
    void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i) engine.Tick(kStep);
    }

    GameObject* Box(const std::string& name, Vec3 position, Vec3 size,
                    Transform* parent = nullptr) {
        GameObject* g = engine.CreateObject(name, parent);
        g->transform().SetPosition(position);
        g->AddComponent<BoxCollider>(size);
        return g;
    }
    // A wide static slab whose top face is at y = 0.
    GameObject* Ground(const std::string& name = "Ground") {
        GameObject* g = Box(name, {0, -0.5f, 0}, {40, 1, 40});
        g->SetTag("Ground");
        g->SetLayer(kGroundLayer);
        return g;
    }
    Rigidbody* Body(GameObject* g, bool kinematic, bool gravity = true) {
        auto* rb = g->AddComponent<Rigidbody>();
        rb->isKinematic = kinematic;
        rb->useGravity = gravity;
        return rb;
    }

    Engine engine;
    PhysicsWorld physics{engine};
};

}  // namespace rg::test
