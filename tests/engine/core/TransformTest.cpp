#include <gtest/gtest.h>

#include "engine/core/Engine.h"

namespace rg::test {

void ExpectVec(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Euler, ReadBackLiesInZeroTo360AndRebuildsTheRotation) {
    const Vec3 cases[] = {{0, 0, 0},      {0, 90, 0},    {0, -90, 0},   {30, 45, 60},
                          {-10, 200, 5},  {89, 10, 0},   {0, 0, -30},   {350, 359, 1},
                          {45, 180, 180}, {-45, -170, 20}};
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
