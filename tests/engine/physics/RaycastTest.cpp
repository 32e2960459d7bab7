#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "engine/physics/Physics.h"
#include "tests/support/CaseNames.h"

namespace rg::test {
namespace {

class Raycasts : public PhysicsTest {
  protected:
    // Ground slab, an enemy car ahead at z = 10 and a wreck at z = 5, both on
    // the road; the gun looks along +z from above the road.
    void Battle() {
        ground = Ground();
        enemy = Box("EnemyCar", {0, 0.5f, 10}, {2, 1, 2});
        enemy->SetTag("Enemy");
        enemy->SetLayer(kEnemyCarLayer);
        Body(enemy, true);
        wreck = Box("Wreck", {0, 0.5f, 5}, {2, 1, 2});
        wreck->SetTag("Enemy");
        wreck->SetLayer(kEnemyCarDieLayer);
        Body(wreck, false, false);
    }
    GameObject* ground = nullptr;
    GameObject* enemy = nullptr;
    GameObject* wreck = nullptr;
    const Vec3 muzzle{0, 0.5f, 0};
};

// A ray from the muzzle, ahead along the road or down onto it at z = 3,
// against a mask of the named layers (named here, so that the fixture's
// layer names are set when the mask is made).
struct MaskedRay {
    const char* what;
    std::vector<std::string> layers;  // empty: no layer asked
    bool downward;
    const char* expected;  // nullptr: no hit
    float distance;
};
void PrintTo(const MaskedRay& row, std::ostream* os) { *os << row.what; }

class RaycastMasks : public Raycasts, public ::testing::WithParamInterface<MaskedRay> {};

TEST_P(RaycastMasks, ChooseWhatTheRayMeets) {
    const MaskedRay& c = GetParam();
    Battle();
    LayerMask mask;
    for (const std::string& layer : c.layers) mask = mask | LayerMask::GetMask({layer});
    const Vec3 direction = c.downward ? glm::normalize(Vec3(0, -0.5f, 3)) : Vec3(0, 0, 1);
    RaycastHit hit;
    const bool got = Physics::Raycast(muzzle, direction, 150, mask, hit);
    ASSERT_EQ(got, c.expected != nullptr);
    if (!got) return;
    EXPECT_EQ(hit.gameObject->name(), c.expected);
    EXPECT_NEAR(hit.distance, c.distance, 0.02f);
    EXPECT_NEAR(glm::length(hit.point - (muzzle + direction * hit.distance)), 0, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Masks, RaycastMasks,
    ::testing::Values(
        MaskedRay{"aim test: cars only", {"EnemyCar"}, false, "EnemyCar", 9},
        MaskedRay{"wrecks are not hit by bullets", {"EnemyCar", "Ground"}, false, "EnemyCar", 9},
        MaskedRay{"dead layer when asked", {"EnemyCarDie"}, false, "Wreck", 4},
        MaskedRay{"ground when asked",
                  {"EnemyCar", "Ground"},
                  true,
                  "Ground",
                  glm::length(Vec3(0, -0.5f, 3))},
        MaskedRay{"ground not asked", {"EnemyCar"}, true, nullptr, 0},
        MaskedRay{"nothing asked", {}, false, nullptr, 0},
        MaskedRay{"unknown layer name", {"NoSuchLayer"}, false, nullptr, 0}),
    NameByWhat());

TEST_F(Raycasts, HitReportsColliderBodyPointAndNormal) {
    Battle();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vec3(0.3f, 0.6f, 0), Vec3(0, 0, 2), 150,
                                 LayerMask::GetMask({"EnemyCar"}), hit));
    EXPECT_EQ(hit.collider, enemy->GetComponent<BoxCollider>());
    EXPECT_EQ(hit.rigidbody, enemy->GetComponent<Rigidbody>());
    EXPECT_EQ(&hit.transform(), &enemy->transform());
    EXPECT_NEAR(hit.point.z, 9, 0.01f);
    EXPECT_NEAR(hit.point.x, 0.3f, 1e-4f);
    EXPECT_NEAR(hit.normal.z, -1, 1e-3f);

    ASSERT_TRUE(
        Physics::Raycast(Vec3(0, 5, 15), Vec3(0, -1, 0), 150, LayerMask::GetMask({"Ground"}), hit));
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_NEAR(hit.normal.y, 1, 1e-3f);
}

TEST_F(Raycasts, DistanceLimitAndDegenerateRays) {
    Battle();
    const LayerMask cars = LayerMask::GetMask({"EnemyCar"});
    EXPECT_FALSE(Physics::Raycast(muzzle, {0, 0, 1}, 8.9f, cars));
    EXPECT_TRUE(Physics::Raycast(muzzle, {0, 0, 1}, 9.1f, cars));
    EXPECT_TRUE(Physics::Raycast(muzzle, {0, 0, 1}, Physics::kInfinity, cars));
    EXPECT_FALSE(Physics::Raycast(muzzle, {0, 0, -1}, 150, cars));
    EXPECT_FALSE(Physics::Raycast(muzzle, {0, 0, 0}, 150, cars));
    EXPECT_FALSE(Physics::Raycast(muzzle, {0, 0, 1}, 0, cars));
    EXPECT_FALSE(Physics::Raycast(muzzle, {0, 0, 1}, -5, cars));
    // A ray starting inside a collider does not hit that collider.
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({0, 0.5f, 10}, {0, 0, 1}, 150, cars, hit));
    ASSERT_TRUE(
        Physics::Raycast({0, 0.5f, 10}, {0, 0, -1}, 150, LayerMask::GetMask({"EnemyCarDie"}), hit));
    EXPECT_EQ(hit.gameObject, wreck);
}

TEST_F(Raycasts, RotatedBoxIsMetOnItsTurnedFaces) {
    GameObject* crate = Box("Crate", {0, 0, 10}, {2, 2, 2});
    crate->SetLayer(kEnemyCarLayer);
    crate->transform().SetRotation(AngleAxis(45, kUp));
    RaycastHit hit;
    // Along z onto the leading vertical edge, sqrt(2) in front of the centre.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 150, LayerMask::GetMask({"EnemyCar"}), hit));
    EXPECT_NEAR(hit.distance, 10 - std::sqrt(2.0f), 1e-3f);
    // Just beside the edge: a face whose normal points half back, half sideways.
    ASSERT_TRUE(
        Physics::Raycast({0.5f, 0, 0}, {0, 0, 1}, 150, LayerMask::GetMask({"EnemyCar"}), hit));
    EXPECT_NEAR(hit.distance, 10 - std::sqrt(2.0f) + 0.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.x, std::sqrt(0.5f), 1e-3f);
    EXPECT_NEAR(hit.normal.z, -std::sqrt(0.5f), 1e-3f);
}

TEST_F(Raycasts, LayerChangeTakesEffectForTheNextCast) {
    Battle();
    const LayerMask cars = LayerMask::GetMask({"EnemyCar"});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(muzzle, {0, 0, 1}, 150, cars, hit));
    EXPECT_EQ(hit.gameObject, enemy);
    // The car dies: its parts move to the dead layer; the very next cast
    // (same frame) passes through it.
    enemy->SetLayer(kEnemyCarDieLayer);
    EXPECT_FALSE(Physics::Raycast(muzzle, {0, 0, 1}, 150, cars));
    wreck->SetLayer(kEnemyCarLayer);
    ASSERT_TRUE(Physics::Raycast(muzzle, {0, 0, 1}, 150, cars, hit));
    EXPECT_EQ(hit.gameObject, wreck);
}

TEST_F(Raycasts, TriggersAndChildCollidersAreHitByTheirOwnLayer) {
    Ground();
    // An enemy: the body on the root, the hit box on a trigger child tagged
    // "Enemy" on "EnemyCar", and a solid bumper child on "EnemyCarDie".
    GameObject* root = engine.CreateObject("Enemy");
    root->transform().SetPosition({0, 1, 10});
    Body(root, true);
    GameObject* relay = Box("Relay", {0, 1, 10}, {2, 1, 2}, &root->transform());
    relay->GetComponent<BoxCollider>()->isTrigger = true;
    relay->SetLayer(kEnemyCarLayer);
    relay->SetTag("Enemy");
    GameObject* bumper = Box("Bumper", {0, 1, 8}, {2, 1, 1}, &root->transform());
    bumper->SetLayer(kEnemyCarDieLayer);

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, 150, LayerMask::GetMask({"EnemyCar"}), hit));
    EXPECT_EQ(hit.gameObject, relay);
    EXPECT_EQ(hit.rigidbody, root->GetComponent<Rigidbody>());
    EXPECT_NEAR(hit.distance, 9, 0.02f);
    ASSERT_TRUE(
        Physics::Raycast({0, 1, 0}, {0, 0, 1}, 150, LayerMask::GetMask({"EnemyCarDie"}), hit));
    EXPECT_EQ(hit.gameObject, bumper);
    EXPECT_NEAR(hit.distance, 7.5f, 0.02f);
    EXPECT_EQ(hit.rigidbody, root->GetComponent<Rigidbody>());
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, 150, LayerMask::Everything(), hit));
    EXPECT_EQ(hit.gameObject, bumper);  // nearest of all
}

TEST_F(Raycasts, OfCollidersMetEquallyNearTheOneMadeFirstIsHit) {
    // Cars side by side whose fronts face the gun in one plane, z = 9: a ray
    // between their middles meets both fronts at once. Made in either
    // order, and placed either way round, the one made first is hit.
    const LayerMask cars = LayerMask::GetMask({"EnemyCar"});
    for (bool firstOnLeft : {true, false}) {
        for (float x : {-0.3f, 0.0f, 0.3f}) {
            SCOPED_TRACE(testing::Message() << "first on the left " << firstOnLeft << ", x " << x);
            GameObject* first = Box("First", {firstOnLeft ? -0.6f : 0.6f, 0.5f, 10}, {2, 1, 2});
            GameObject* second = Box("Second", {firstOnLeft ? 0.6f : -0.6f, 0.5f, 10}, {2, 1, 2});
            for (GameObject* car : {first, second}) {
                car->SetLayer(kEnemyCarLayer);
                Body(car, true);
            }
            Step();
            RaycastHit hit;
            ASSERT_TRUE(Physics::Raycast({x, 0.5f, 0}, {0, 0, 1}, 150, cars, hit));
            EXPECT_EQ(hit.gameObject, first);
            EXPECT_NEAR(hit.distance, 9, 1e-4f);
            engine.DestroyImmediate(first);
            engine.DestroyImmediate(second);
        }
    }
}

TEST_F(Raycasts, SeesObjectsMovedCreatedAndRemovedThisFrame) {
    GameObject* segment = Ground("Segment");
    const LayerMask ground = LayerMask::GetMask({"Ground"});
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({0, 5, -50}, {0, -1, 0}, 150, ground));
    // The road recycles a segment by moving it; casts see it there at once.
    segment->transform().SetPosition({0, -0.5f, -50});
    Step();
    ASSERT_TRUE(Physics::Raycast({0, 5, -50}, {0, -1, 0}, 150, ground, hit));
    EXPECT_NEAR(hit.distance, 5, 0.01f);

    GameObject* spawned = Box("Spawned", {0, 0.5f, 20}, {2, 1, 2});
    spawned->SetLayer(kEnemyCarLayer);
    EXPECT_TRUE(Physics::Raycast({0, 0.5f, 0}, {0, 0, 1}, 150, LayerMask::GetMask({"EnemyCar"})));
    Destroy(spawned->GetComponent<BoxCollider>());
    Step();
    EXPECT_FALSE(Physics::Raycast({0, 0.5f, 0}, {0, 0, 1}, 150, LayerMask::GetMask({"EnemyCar"})));
}

// Moves the road segment ahead in its Update, then casts at it, the way a
// frame's game code does after that frame's physics step.
struct MoveThenCast : Component {
    GameObject* segment = nullptr;
    float z = 0;
    bool hit = false;
    void Update() override {
        z -= 15;
        segment->transform().SetPosition({0, -0.5f, z});
        hit = Physics::Raycast({0, 5, z}, {0, -1, 0}, 10, LayerMask::GetMask({"Ground"}));
    }
};

TEST_F(Raycasts, CastsInUpdateSeeMovesMadeAfterTheFramesStep) {
    GameObject* segment = Box("Segment", {0, -0.5f, 0}, {10, 1, 10});
    segment->SetLayer(kGroundLayer);
    auto* probe = engine.CreateObject("Probe")->AddComponent<MoveThenCast>();
    probe->segment = segment;
    for (int i = 0; i < 5; ++i) {
        Step();  // a fixed step, then Update
        EXPECT_TRUE(probe->hit) << "frame " << i;
    }
}

// In its Update, after the frame's step, moves one car aside by code, then
// casts along z at every car from where the car is now, the way the gun
// probes the road: once for the car's solid, once for its trigger.
struct MoveOneThenCastAtAll : Component {
    Transform* moved = nullptr;
    std::vector<Transform*> cars;
    std::vector<float> distances;  // 0 for a miss
    void Update() override {
        moved->SetPosition(moved->position() + Vec3(1.5f, 0, 0));
        distances.clear();
        for (Transform* car : cars) {
            for (const char* layer : {"EnemyCar", "EnemyCarDie"}) {
                RaycastHit hit;
                const bool met = Physics::Raycast({car->position().x, 0.5f, 0}, {0, 0, 1}, 150,
                                                  LayerMask::GetMask({layer}), hit);
                distances.push_back(met ? hit.distance : 0);
            }
        }
    }
};

TEST_F(Raycasts, CastsAfterTheStepSeeEveryCarWhereItIs) {
    // Cars with a solid child on EnemyCar and a trigger child on EnemyCarDie,
    // each moving aside farther each frame than it is wide: a kinematic car
    // the frame's code moves, one that stands, and a dynamic one that a
    // strong sideways gravity speeds up by as much each step (so that it
    // ends a step elsewhere than its speed at the start foretold).
    physics.SetGravity({-3750, 0, 0});
    auto car = [&](float x, bool kinematic) {
        GameObject* root = engine.CreateObject("Car");
        root->transform().SetPosition({x, 0.5f, 10});
        Box("Body", {x, 0.5f, 10}, {1, 1, 1}, &root->transform())->SetLayer(kEnemyCarLayer);
        GameObject* relay = Box("Relay", {x, 0.5f, 10}, {1, 1, 1}, &root->transform());
        relay->GetComponent<BoxCollider>()->isTrigger = true;
        relay->SetLayer(kEnemyCarDieLayer);
        Body(root, kinematic, !kinematic);
        return root;
    };
    GameObject* moved = car(0, true);
    GameObject* drifting = car(-50, false);
    GameObject* standing = car(50, true);
    auto* probe = engine.CreateObject("Probe")->AddComponent<MoveOneThenCastAtAll>();
    probe->moved = &moved->transform();
    probe->cars = {&moved->transform(), &drifting->transform(), &standing->transform()};
    for (int i = 0; i < 10; ++i) {
        Step();
        ASSERT_EQ(probe->distances.size(), 6u);
        for (size_t k = 0; k < 6; ++k) {
            EXPECT_NEAR(probe->distances[k], 9.5f, 1e-3f) << "frame " << i << ", cast " << k;
        }
    }
    EXPECT_NEAR(moved->transform().position().x, 15, 1e-3f);
    EXPECT_NEAR(drifting->transform().position().x, -50 - 1.5f * 55, 0.1f);
}

TEST_F(Raycasts, DynamicBodiesAreHitWhereTheStepLeftThem) {
    Ground();
    GameObject* crate = Box("Crate", {0, 0.5f, 5}, {1, 1, 1});
    crate->SetLayer(kEnemyCarLayer);
    Rigidbody* rb = Body(crate, false, false);
    rb->SetVelocity({20, 0, 0});
    const LayerMask cars = LayerMask::GetMask({"EnemyCar"});
    RaycastHit hit;
    for (int i = 0; i < 10; ++i) {
        Step();
        const float x = crate->transform().position().x;
        ASSERT_TRUE(Physics::Raycast({x, 0.5f, 0}, {0, 0, 1}, 150, cars, hit)) << i;
        EXPECT_NEAR(hit.distance, 4.5f, 0.02f);
    }
}

TEST(PhysicsCapacity, AFullWorldKeepsWhatComesLaterOutAndGoesOn) {
    Engine engine;
    PhysicsWorld physics(engine, 8);
    Layers::SetName(kGroundLayer, "Ground");
    // Ten boxes along x, two more than the world holds, and a ray along z
    // for each.
    std::vector<GameObject*> boxes;
    for (int i = 0; i < 10; ++i) {
        GameObject* g = engine.CreateObject("Box");
        g->transform().SetPosition({float(i) * 2, 0, 10});
        g->AddComponent<BoxCollider>(Vec3(1, 1, 1));
        g->SetLayer(kGroundLayer);
        boxes.push_back(g);
    }
    auto castAt = [&](int i) -> GameObject* {
        RaycastHit hit;
        const bool met = Physics::Raycast({float(i) * 2, 0, 0}, {0, 0, 1}, 20,
                                          LayerMask::GetMask({"Ground"}), hit);
        return met ? hit.gameObject : nullptr;
    };
    engine.Tick(0.02f);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(castAt(i), i < 8 ? boxes[size_t(i)] : nullptr) << i;
    // The world goes on moving, freeing and casting as before; what was
    // kept out stays out.
    boxes[1]->transform().SetPosition({2, 0, -10});
    engine.DestroyImmediate(boxes[2]);
    engine.Tick(0.02f);
    EXPECT_EQ(castAt(0), boxes[0]);
    EXPECT_EQ(castAt(1), nullptr);
    EXPECT_EQ(castAt(7), boxes[7]);
    EXPECT_EQ(castAt(8), nullptr);
    Layers::Reset();
}

TEST_F(PhysicsTest, NoWorldMeansNoHit) {
    Engine bare;  // current engine without physics
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10, LayerMask::Everything(), hit));
    EXPECT_EQ(hit.collider, nullptr);
}

}  // namespace
}  // namespace rg::test
