/*
 * Exercises the stencil settings an OrbHoleImage asks for under nested masks, the way an
 * OrbHoleMask lets touches through its hole, and the angle and length arithmetic of
 * OrbVector3Slerp. The image test builds its own mask tree, while the two touch tests share the
 * Spotlight fixture and tap points on the screen, so they cover the event system as well as the
 * mask's own answer. The slerp tests need no scene and work on plain vectors.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/uikit/OrbHoleImage.h"
#include "game/uikit/OrbHoleMask.h"
#include "game/uikit/OrbVector3Slerp.h"
#include "tests/engine/ui/UITestScene.h"

namespace rg::game {
namespace {

using ui::test::UITestScene;

template <class G>
G* AddGraphic(UITestScene& s, const char* name, Vec2 pos, Vec2 size, GameObject* parent) {
    return s.Element(name, pos, size, parent)->gameObject().AddComponent<G>();
}

// The stencil reference joins one bit per mask level above the image: one level gives 1, two give
// 1 | 2 = 3. With NotEqual and a read mask of the same value, the image is drawn where those bits
// are not all set.
TEST(OrbHoleImage, InsideMasksItDrawsWhereTheMasksDidNotWrite) {
    UITestScene s;
    auto* plain = AddGraphic<OrbHoleImage>(s, "unmasked", {0, 0}, {100, 100}, nullptr);
    EXPECT_EQ(plain->materialForRendering(), ui::Material::Default()) << "like a plain image";

    auto* outer = AddGraphic<ui::Image>(s, "outer", {0, 0}, {600, 600}, nullptr);
    outer->gameObject().AddComponent<OrbHoleMask>();
    auto* dimOne = AddGraphic<OrbHoleImage>(s, "dim1", {0, 0}, {2000, 2000}, &outer->gameObject());
    auto* inner = AddGraphic<ui::Image>(s, "inner", {0, 0}, {300, 300}, &outer->gameObject());
    inner->gameObject().AddComponent<ui::Mask>();
    auto* dimTwo = AddGraphic<OrbHoleImage>(s, "dim2", {0, 0}, {2000, 2000}, &inner->gameObject());

    struct Case {
        OrbHoleImage* image;
        int id;
    } cases[] = {{dimOne, 1}, {dimTwo, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.image->gameObject().name());
        ui::MaterialPtr m = c.image->materialForRendering();
        ASSERT_NE(m, ui::Material::Default());
        EXPECT_EQ(m->stencilRef, c.id);
        EXPECT_EQ(m->stencilReadMask, c.id);
        // A write mask of 0 together with Keep leaves the stencil as the masks wrote it, so
        // drawing the image cannot disturb what is tested after it.
        EXPECT_EQ(m->stencilWriteMask, 0);
        EXPECT_EQ(m->stencilComp, ui::CompareFunction::NotEqual);
        EXPECT_EQ(m->stencilOp, ui::StencilOp::Keep);
        EXPECT_EQ(m->colorMask, ui::kColorWriteAll);
        // stencilValue is the nesting depth, not the bit pattern: 1 for id 1, but 2 for id 3.
        EXPECT_EQ(c.image->stencilValue(), c.id == 1 ? 1 : 2);
    }
    // An ordinary image in the same place tests for equality instead.
    auto* normal = AddGraphic<ui::Image>(s, "normal", {0, 0}, {10, 10}, &outer->gameObject());
    EXPECT_EQ(normal->materialForRendering()->stencilComp, ui::CompareFunction::Equal);

    // Not maskable, or carrying its own active mask: drawn with the base material.
    dimOne->maskable = false;
    // maskable is assigned as a plain field, so the recalculation is requested by hand before the
    // material is read again.
    dimOne->RecalculateMasking();
    EXPECT_EQ(dimOne->materialForRendering(), ui::Material::Default());
    dimTwo->gameObject().AddComponent<ui::Mask>();
    dimTwo->RecalculateMasking();
    // Asks the image alone for its material, so the result does not include what the Mask on the
    // same object would do to it.
    EXPECT_NE(dimTwo->GetModifiedMaterial(ui::Material::Default())->stencilComp,
              ui::CompareFunction::NotEqual);
}

// A button with a spotlight over it: the hole mask sits over the button and a
// full-screen dimming layer hangs under the mask.
struct Spotlight {
    UITestScene s;
    int clicks = 0;
    OrbHoleMask* mask = nullptr;
    OrbHoleImage* dim = nullptr;
    Spotlight() {
        auto* target = AddGraphic<ui::Image>(s, "target", {0, 0}, {100, 100}, nullptr);
        // The listener captures this, so a Spotlight must stay where it was built and not be
        // copied or moved.
        target->gameObject().AddComponent<ui::Button>()->onClick.AddListener([this] { ++clicks; });
        // The mask's shape graphic stays a touch target: the hole must let
        // touches through it as well.
        auto* shape = AddGraphic<ui::Image>(s, "spot", {0, 0}, {150, 150}, nullptr);
        mask = shape->gameObject().AddComponent<OrbHoleMask>();
        ui::RectTransform* dimRect =
            s.Element("dim", {0, 0}, {0, 0}, &shape->gameObject(), {0, 0}, {0, 0});
        // Both anchors sit on one point, so sizeDelta is the full size. 5000 units cover the whole
        // screen although the layer hangs from a corner of the small spot.
        dimRect->sizeDelta = {5000, 5000};
        dim = dimRect->gameObject().AddComponent<OrbHoleImage>();
    }
};

TEST(OrbHoleMask, TouchesInTheHoleReachTheControlBelowOthersAreCaught) {
    Spotlight f;
    const Vec2 centre(540, 960);
    struct Case {
        Vec2 at;
        int clicks;  // after the tap
    } cases[] = {
        {centre, 1},                  // middle of the hole
        {centre + Vec2(40, -40), 2},  // inside hole and button
        {centre + Vec2(70, 0), 2},    // inside the hole, beside the button
        {{100, 100}, 2},              // far away: caught by the dimming layer
        {centre + Vec2(0, 80), 2},    // just outside the hole
    };
    // One fixture serves all rows, so clicks add up and a repeated count means the tap missed the
    // button. The button reaches 50 units from the centre and the hole 75: an offset of 70 is in
    // the hole but off the button, and 80 is outside both.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y);
        f.s.Tap(c.at);
        EXPECT_EQ(f.clicks, c.clicks);
    }
    // False means "not hit here". It rules out the spot graphic and also the dimming layer
    // parented to it, which is why the raycast at the centre finds the target in front.
    EXPECT_FALSE(f.mask->IsRaycastLocationValid(centre, nullptr));
    EXPECT_TRUE(f.mask->IsRaycastLocationValid({100, 100}, nullptr));
    EXPECT_EQ(f.s.events->RaycastAll({100, 100}).front().gameObject->name(), "dim");
    EXPECT_EQ(f.s.events->RaycastAll(centre).front().gameObject->name(), "target");
}

TEST(OrbHoleMask, ASwitchedOffHoleLetsTheDimmingLayerCatchEverything) {
    Spotlight f;
    f.mask->SetEnabled(false);
    EXPECT_TRUE(f.mask->IsRaycastLocationValid({540, 960}, nullptr));
    f.s.Tap({540, 960});
    EXPECT_EQ(f.clicks, 0);
    EXPECT_EQ(f.s.events->RaycastAll({540, 960}).front().gameObject->name(), "dim");
}

void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// With the flag false the sweep runs the other way round the circle: 45 becomes -(360 - 45) =
// -315. Parallel or zero vectors give 0 for either flag, not a full turn.
TEST(OrbVector3Slerp, SignedAngleKeepsPositiveAnglesAndSendsNegativeOnesTheLongWay) {
    struct Case {
        Vec3 from, to;
        bool clockwise;
        float angle;
    } cases[] = {
        {{0, 1, 0}, {0, 0, 1}, true, 90},    {{0, 1, 0}, {0, 0, 1}, false, -270},
        {{0, 0, 1}, {0, 1, 0}, true, -270},  {{0, 1, 0}, {0, 1, 1}, true, 45},
        {{0, 1, 0}, {0, 1, 1}, false, -315}, {{0, 1, 0}, {0, 3, 0}, true, 0},  // parallel
        {{0, 1, 0}, {0, 3, 0}, false, 0},    {{0, 0, 0}, {0, 1, 0}, true, 0},  // no direction
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.angle << (c.clockwise ? " cw" : " ccw"));
        EXPECT_NEAR(OrbVector3Slerp::SAngle(c.from, c.to, c.clockwise), c.angle, 1e-3f);
    }
}

TEST(OrbVector3Slerp, RotateToTurnsByTheRightHandRule) {
    ExpectNear(OrbVector3Slerp::RotateTo({0, 1, 0}, {}, 90, {1, 0, 0}), {0, 0, 1});
    ExpectNear(OrbVector3Slerp::RotateTo({1, 0, 0}, {}, 90, {0, 0, 1}), {0, 1, 0});
    ExpectNear(OrbVector3Slerp::RotateTo({0, 0, 1}, {}, 90, {0, 1, 0}), {1, 0, 0});
    // The turn is about the origin whatever the second argument holds, and the length of 2 is
    // kept.
    ExpectNear(OrbVector3Slerp::RotateTo({0, 2, 0}, {9, 9, 9}, -180, {1, 0, 0}), {0, -2, 0});
    EXPECT_EQ(OrbVector3Slerp::ToVector4({1, 2, 3}), Vec4(1, 2, 3, 0));
}

// Direction and length are handled apart. The long way from y to z is -270 degrees, so half of it
// is -135, which lands on (0, -h, -h). Values of t outside 0 to 1 give the nearer end.
TEST(OrbVector3Slerp, InterpolatesDirectionAboutXAndBlendsLengths) {
    const float h = std::sqrt(0.5f);
    struct Case {
        const char* name;
        Vec3 from, to;
        float t;
        bool clockwise;
        Vec3 expected;
    } cases[] = {
        {"clockwise half-way", {0, 1, 0}, {0, 0, 1}, 0.5f, true, {0, h, h}},
        {"the long way round", {0, 1, 0}, {0, 0, 1}, 0.5f, false, {0, -h, -h}},
        {"a third of the long way", {0, 1, 0}, {0, 0, 1}, 1.0f / 3, false, {0, 0, -1}},
        {"lengths blend",
         {0, 2, 0},
         {0, 0, 4},
         0.25f,
         true,
         Vec3(0, std::cos(0.25f * 1.5707963f), std::sin(0.25f * 1.5707963f)) * 2.5f},
        {"parallel keeps the direction", {0, 1, 0}, {0, 3, 0}, 0.5f, true, {0, 2, 0}},
        {"start", {0, 1, 0}, {0, 0, 5}, 0, true, {0, 1, 0}},
        {"before start", {0, 1, 0}, {0, 0, 5}, -1, true, {0, 1, 0}},
        {"end", {0, 1, 0}, {0, 0, 5}, 1, false, {0, 0, 5}},
        {"past the end", {0, 1, 0}, {0, 0, 5}, 2, false, {0, 0, 5}},
        // An axis with no x component falls back to x: the vector leaves the
        // x-y plane instead of turning within it.
        {"turns about x regardless", {1, 1, 0}, {-1, 1, 0}, 0.5f, true, {1, h, h}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectNear(OrbVector3Slerp::Slerp(c.from, c.to, c.t, c.clockwise), c.expected, 1e-4f);
    }
    // The length does not depend on the way round: 2 + (4 - 2) * 0.25 = 2.5.
    EXPECT_NEAR(glm::length(OrbVector3Slerp::Slerp({0, 2, 0}, {0, 0, 4}, 0.25f, false)), 2.5f,
                1e-5f);
}

}  // namespace
}  // namespace rg::game
