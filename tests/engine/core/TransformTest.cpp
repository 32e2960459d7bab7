#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace rg::test {

void ExpectVec(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Euler, ReadBackLiesInZeroTo360AndRebuildsTheRotation) {
    const Vec3 cases[] = {{0, 0, 0},   {0, 90, 0},  {0, -90, 0},   {30, 45, 60},   {-10, 200, 5},
                          {89, 10, 0}, {0, 0, -30}, {350, 359, 1}, {45, 180, 180}, {-45, -170, 20}};
    for (Vec3 e : cases) {
        const Quat q = QuatFromEuler(e);
        const Vec3 back = EulerFromQuat(q);
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
        }
        EXPECT_LT(Angle(QuatFromEuler(back), q), 0.05f) << e.x << "," << e.y << "," << e.z;
    }
    ExpectVec(EulerFromQuat(QuatFromEuler({0, -90, 0})), {0, 270, 0});
    ExpectVec(EulerFromQuat(QuatFromEuler({-10, 0, 0})), {350, 0, 0});
}

TEST(Euler, AxesFollowTheLeftHandedConvention) {
    // Yaw 90 turns forward (+z) to +x; pitch 90 turns forward down to -y.
    ExpectVec(QuatFromEuler({0, 90, 0}) * kForward, {1, 0, 0});
    ExpectVec(QuatFromEuler({90, 0, 0}) * kForward, {0, -1, 0});
    ExpectVec(QuatFromEuler({0, 0, 90}) * kRight, {0, 1, 0});
    // z is applied first, then x, then y.
    const Quat q = QuatFromEuler({30, 40, 50});
    const Quat manual = AngleAxis(40, kUp) * AngleAxis(30, kRight) * AngleAxis(50, kForward);
    EXPECT_LT(Angle(q, manual), 1e-3f);
}

TEST(Euler, ATurnAboutXAloneIsTheProductOfTheThreeTurnsToTheBit) {
    // Seeded runs and pictures depend on every bit of a wheel's rotation,
    // zeros' signs included (atan2 reads them).
    const float xs[] = {0.0f,    -0.0f,    -1e-45f, 1e-45f,     -15.0f,    90.0f,
                        180.0f,  -360.0f,  720.0f,  -123456.7f, 3.5e7f,    -1e30f,
                        45.123f, -89.999f, 1e-30f,  -1e-38f,    359.9999f, -900.0f / 60};
    const float zeros[] = {0.0f, -0.0f};
    for (float x : xs) {
        for (float y : zeros) {
            for (float z : zeros) {
                const Quat product = glm::angleAxis(y * kDeg2Rad, kUp) *
                                     glm::angleAxis(x * kDeg2Rad, kRight) *
                                     glm::angleAxis(z * kDeg2Rad, kForward);
                const Quat q = QuatFromEuler({x, y, z});
                EXPECT_EQ(std::memcmp(&q, &product, sizeof q), 0)
                    << x << " " << std::signbit(y) << std::signbit(z) << ": " << q.w << " " << q.x
                    << " " << q.y << " " << q.z;
            }
        }
    }
}

TEST(LookAlong, ForwardAndUpAreHonoured) {
    const Quat q = LookAlong({0, 0, -1}, kUp);
    ExpectVec(q * kForward, {0, 0, -1});
    ExpectVec(q * kUp, {0, 1, 0});
    ExpectVec(q * kRight, {-1, 0, 0});
    const Quat down = LookAlong({0, -1, 0}, kUp);  // degenerate up
    ExpectVec(down * kForward, {0, -1, 0});
}

TEST(Transform, WorldAndLocalPoseThroughParents) {
    Engine engine;
    auto* parent = CreateObject("p");
    parent->transform().SetPosition({10, 0, 0});
    parent->transform().SetEulerAngles({0, 90, 0});
    parent->transform().SetLocalScale({2, 2, 2});
    auto* child = CreateObject("c", &parent->transform());
    child->transform().SetLocalPosition({0, 0, 1});
    ExpectVec(child->transform().position(), {12, 0, 0});
    ExpectVec(child->transform().forward(), {1, 0, 0});
    child->transform().SetPosition({10, 5, 0});
    ExpectVec(child->transform().localPosition(), {0, 2.5f, 0});
    ExpectVec(parent->transform().InverseTransformPoint({12, 0, 0}), {0, 0, 1});
}

TEST(Transform, ReparentKeepsWorldPoseWhenAsked) {
    Engine engine;
    auto* a = CreateObject("a");
    a->transform().SetPosition({1, 2, 3});
    a->transform().SetEulerAngles({0, 45, 0});
    auto* b = CreateObject("b");
    b->transform().SetPosition({5, 5, 5});
    b->transform().SetParent(&a->transform(), true);
    ExpectVec(b->transform().position(), {5, 5, 5});
    b->transform().SetParent(nullptr, false);
    ExpectVec(b->transform().position(), b->transform().localPosition());
    EXPECT_EQ(a->transform().childCount(), 0);
}

// World poses are kept between reads: every way of moving a transform, or
// any transform above it, must show in the next read below it.
TEST(Transform, WorldPoseFollowsEveryChangeUpTheChain) {
    Engine engine;
    auto* car = CreateObject("car");
    auto* turret = CreateObject("turret", &car->transform());
    auto* muzzle = CreateObject("muzzle", &turret->transform());
    turret->transform().SetLocalPosition({0, 1, 0});
    muzzle->transform().SetLocalPosition({0, 0, 2});
    Transform& m = muzzle->transform();
    ExpectVec(m.position(), {0, 1, 2});  // read once, so it is kept

    struct Step {
        const char* what;
        std::function<void()> change;
        Vec3 muzzleAt;
        Vec3 muzzleForward;
        float scale = 1;  // of the muzzle in the world
    };
    Transform& c = car->transform();
    Transform& t = turret->transform();
    const Step steps[] = {
        {"root moved",
         [&] {
             c.SetPosition({5, 0, 0});
         },
         {5, 1, 2},
         {0, 0, 1}},
        {"root local move",
         [&] {
             c.SetLocalPosition({6, 0, 0});
         },
         {6, 1, 2},
         {0, 0, 1}},
        {"root turned",
         [&] {
             c.SetEulerAngles({0, 90, 0});
         },
         {8, 1, 0},
         {1, 0, 0}},
        {"root scaled",
         [&] {
             c.SetLocalScale({2, 2, 2});
         },
         {10, 2, 0},
         {1, 0, 0},
         2},
        {"middle turned locally",
         [&] {
             t.SetLocalEulerAngles({0, -90, 0});
         },
         {6, 2, 4},
         {0, 0, 1},
         2},
        {"middle rotation by quaternion",
         [&] { t.SetLocalRotation(Quat(1, 0, 0, 0)); },
         {10, 2, 0},
         {1, 0, 0},
         2},
        {"middle translated",
         [&] {
             t.Translate({0, 1, 0}, Space::World);
         },
         {10, 3, 0},
         {1, 0, 0},
         2},
        {"root turned about itself",
         [&] {
             c.Rotate({0, 90, 0});
         },
         {6, 3, -4},
         {0, 0, -1},
         2},
        {"root unscaled",
         [&] {
             c.SetLocalScale({1, 1, 1});
         },
         {6, 1.5f, -2},
         {0, 0, -1}},
        {"middle detached, world pose kept",
         [&] { t.SetParent(nullptr, true); },
         {6, 1.5f, -2},
         {0, 0, -1}},
        {"old root moved after the detach",
         [&] {
             c.SetPosition({100, 0, 0});
         },
         {6, 1.5f, -2},
         {0, 0, -1}},
        // Its local pose is now its old world pose (turned half round) under
        // a root turned half round: facing forward again.
        {"middle attached, local pose kept",
         [&] { t.SetParent(&c, false); },
         {94, 1.5f, 2},
         {0, 0, 1}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.change();
        ExpectVec(m.position(), s.muzzleAt);
        ExpectVec(m.forward(), s.muzzleForward);
        ExpectVec(m.lossyScale(), Vec3(s.scale));
        // The matrices and the inverse agree with the pose just read.
        const Vec3 ahead = s.muzzleAt + s.muzzleForward * s.scale;
        ExpectVec(m.TransformPoint({0, 0, 0}), s.muzzleAt);
        ExpectVec(Vec3(m.localToWorldMatrix() * Vec4(0, 0, 1, 1)), ahead);
        ExpectVec(m.InverseTransformPoint(ahead), {0, 0, 1});
        ExpectVec(Vec3(m.worldToLocalMatrix() * Vec4(ahead, 1)), {0, 0, 1});
        ExpectVec(t.InverseTransformPoint(m.position()), m.localPosition());
    }
}

// A kept pose is not a stale one: the world pose of a child read before and
// after its parent moves again and again, as the physics sync does.
TEST(Transform, InterleavedReadsAndWritesOnADeepChain) {
    Engine engine;
    std::vector<GameObject*> chain{CreateObject("0")};
    for (int i = 1; i < 6; ++i) {
        chain.push_back(CreateObject(std::to_string(i), &chain.back()->transform()));
        chain.back()->transform().SetLocalPosition({1, 0, 0});
        chain.back()->transform().SetLocalEulerAngles({0, 0, 90});
    }
    Transform& tip = chain.back()->transform();
    for (int frame = 0; frame < 8; ++frame) {
        SCOPED_TRACE(frame);
        Transform& moved = chain[size_t(frame % 5)]->transform();
        moved.SetLocalPosition(moved.localPosition() + Vec3(0, 0, 1));
        // The tip's pose built by hand from the local poses, root down.
        Mat4 expected(1.0f);
        for (GameObject* g : chain) expected = expected * g->transform().localMatrix();
        ExpectVec(tip.position(), Vec3(expected[3]));
        ExpectVec(tip.up(), glm::normalize(Vec3(expected[1])));
        // A read of a middle link in between does not freeze the tip.
        (void)chain[2]->transform().position();
    }
    // Setting a world pose below a moved parent lands where asked.
    chain[1]->transform().SetPosition({-3, 4, 5});
    tip.SetPosition({7, 7, 7});
    tip.SetRotation(QuatFromEuler({0, 30, 0}));
    ExpectVec(tip.position(), {7, 7, 7});
    ExpectVec(tip.forward(), QuatFromEuler({0, 30, 0}) * kForward);
}

TEST(Transform, FindByPathAndNoCycles) {
    Engine engine;
    auto* root = CreateObject("root");
    auto* gun = CreateObject("Gun", &root->transform());
    auto* muzzle = CreateObject("Muzzle", &gun->transform());
    EXPECT_EQ(root->transform().Find("Gun/Muzzle"), &muzzle->transform());
    EXPECT_EQ(root->transform().Find("Gun/Nothing"), nullptr);
    root->transform().SetParent(&muzzle->transform());
    EXPECT_EQ(root->transform().parent(), nullptr) << "a parent cannot become its own child";
}

}  // namespace rg::test
