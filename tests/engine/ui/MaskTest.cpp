/*
 * Checks masking by stencil, touch filtering by masks, and how graphics are grouped into draw
 * commands. The enabled masks above a graphic give its stencil depth, from which its material is
 * derived: a mask sets one more bit, its children test the bits set so far, and the batch draws
 * the mask again after its children to undo its bit. Batching merges graphics that share texture
 * and material as long as overlapping ones keep their order, so the tests count commands and look
 * at their materials instead of at pixels.
 */
#include <gtest/gtest.h>

#include "UITestScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/UIBatch.h"

namespace rg::ui {
namespace {

using test::UITestScene;
using Kind = PointerEvent::Kind;

Image* AddImage(UITestScene& s, const std::string& name, Vec2 pos, Vec2 size, GameObject* parent) {
    return s.Element(name, pos, size, parent)->gameObject().AddComponent<Image>();
}

// Draws only outside the enclosing masks, as a spotlight's dimming layer does.
class InvertedImage : public Image {
  public:
    MaterialPtr GetModifiedMaterial(MaterialPtr base) override {
        // This must come first, as it brings the count of enclosing masks up to date. With none,
        // the base material is returned unchanged.
        UpdateStencilValue();
        if (stencilValue_ <= 0) return base;
        // One bit for each enclosing mask: depth 1 gives 1, depth 2 gives 3.
        const int id = (1 << stencilValue_) - 1;
        // NotEqual passes wherever one of those bits is missing. Keep and the write mask 0 leave
        // the stencil as the masks set it, so graphics drawn later still test against the right
        // bits.
        return StencilMaterial::Add(base, id, StencilOp::Keep, CompareFunction::NotEqual,
                                    kColorWriteAll, id, 0);
    }
};

struct NestedMasks {
    UITestScene s;
    Image* outer;
    Image* inner;
    Image* inOuter;
    Image* inInner;
    Mask* outerMask;
    Mask* innerMask;
    // Siblings draw in the order they are created, which fixes the command order the batch test
    // expects: inOuter first, then inner with inInner inside it.
    NestedMasks() {
        outer = AddImage(s, "outer", {0, 0}, {800, 800}, nullptr);
        outerMask = outer->gameObject().AddComponent<Mask>();
        inOuter = AddImage(s, "inOuter", {0, 0}, {100, 100}, &outer->gameObject());
        inner = AddImage(s, "inner", {0, 0}, {400, 400}, &outer->gameObject());
        innerMask = inner->gameObject().AddComponent<Mask>();
        inInner = AddImage(s, "inInner", {0, 0}, {1000, 1000}, &inner->gameObject());
    }
};

void ExpectStencil(const Material& m, int ref, CompareFunction comp, StencilOp op, int read,
                   int write) {
    EXPECT_EQ(m.stencilRef, ref);
    EXPECT_EQ(m.stencilComp, comp);
    EXPECT_EQ(m.stencilOp, op);
    EXPECT_EQ(m.stencilReadMask, read);
    EXPECT_EQ(m.stencilWriteMask, write);
}

TEST(MaskStencil, NestedMasksEachAddABit) {
    NestedMasks n;
    EXPECT_EQ(n.outerMask->StencilDepth(), 0);
    EXPECT_EQ(n.innerMask->StencilDepth(), 1);
    {
        SCOPED_TRACE("outer mask writes bit 1 everywhere it draws");
        ExpectStencil(*n.outer->materialForRendering(), 1, CompareFunction::Always,
                      StencilOp::Replace, 255, 255);
    }
    {
        SCOPED_TRACE("inner mask writes bit 2 where bit 1 is set");
        // The comparison sees only bit 1 through read mask 1, since 3 & 1 = 1, so it passes inside
        // the outer mask. Writing 3 through mask 3 then keeps bit 1 and adds bit 2.
        ExpectStencil(*n.inner->materialForRendering(), 3, CompareFunction::Equal,
                      StencilOp::Replace, 1, 3);
    }
    {
        SCOPED_TRACE("a graphic inside the outer mask tests bit 1");
        ExpectStencil(*n.inOuter->materialForRendering(), 1, CompareFunction::Equal,
                      StencilOp::Keep, 1, 0);
        EXPECT_EQ(n.inOuter->stencilValue(), 1);
    }
    {
        SCOPED_TRACE("a graphic inside both tests both bits");
        ExpectStencil(*n.inInner->materialForRendering(), 3, CompareFunction::Equal,
                      StencilOp::Keep, 3, 0);
        EXPECT_EQ(n.inInner->stencilValue(), 2);
    }
    // Turning the inner mask off leaves its children under the outer one only.
    n.innerMask->SetEnabled(false);
    EXPECT_EQ(n.inInner->materialForRendering()->stencilRef, 1);
    // The image may still test the outer mask's bit; it must only have stopped writing 3.
    EXPECT_FALSE(n.inner->materialForRendering()->usesStencil() &&
                 n.inner->materialForRendering()->stencilOp == StencilOp::Replace &&
                 n.inner->materialForRendering()->stencilRef == 3);
    n.outerMask->SetEnabled(false);
    EXPECT_FALSE(n.inInner->materialForRendering()->usesStencil());
}

TEST(MaskStencil, BatchDrawsTheMaskAgainAfterItsChildren) {
    NestedMasks n;
    UIBatch batch;
    UIBatcher::Build(batch);
    // outer(write) inOuter inner(write) inInner inner(unmask) outer(unmask):
    // each stencil state change starts a new command.
    ASSERT_EQ(batch.commands.size(), 6u);
    EXPECT_EQ(batch.commands[0].material->stencilOp, StencilOp::Replace);
    EXPECT_EQ(batch.commands[3].material->stencilRef, 3);
    EXPECT_EQ(batch.commands[3].material->stencilComp, CompareFunction::Equal);
    // Undoing the inner mask writes 1 through mask 3 where the outer bit is set, turning 3 back
    // into 1: the inner bit goes and the outer one stays.
    ExpectStencil(*batch.commands[4].material, 1, CompareFunction::Equal, StencilOp::Replace, 1, 3);
    EXPECT_EQ(batch.commands[4].material->colorMask, kColorWriteNone);
    // The outermost mask has no enclosing bits to keep, so its undoing writes zero wherever it
    // draws.
    ExpectStencil(*batch.commands[5].material, 1, CompareFunction::Always, StencilOp::Zero, 255,
                  255);
    EXPECT_EQ(batch.graphicCount, 6);
}

TEST(MaskStencil, GraphicsMayChooseTheirOwnComparison) {
    UITestScene s;
    Image* hole = AddImage(s, "hole", {0, 0}, {200, 200}, nullptr);
    // Hiding the mask's graphic switches off its colour writes but not its stencil write, so the
    // shape still cuts.
    hole->gameObject().AddComponent<Mask>()->showMaskGraphic = false;
    auto* dim = s.Element("dim", {0, 0}, {0, 0}, &hole->gameObject())
                    ->gameObject()
                    .AddComponent<InvertedImage>();
    ExpectStencil(*dim->materialForRendering(), 1, CompareFunction::NotEqual, StencilOp::Keep, 1,
                  0);
    UIBatch batch;
    UIBatcher::Build(batch);
    ASSERT_GE(batch.commands.size(), 2u);
    EXPECT_EQ(batch.commands[0].material->colorMask, kColorWriteNone);  // shape only
    EXPECT_EQ(batch.commands[1].material->stencilComp, CompareFunction::NotEqual);
    // Outside any mask it draws like a plain image.
    dim->transform().SetParent(&s.canvasObject->transform());
    // Recalculated after the move, so that the material is derived from the new parent and not
    // from the old stencil depth.
    dim->RecalculateMasking();
    EXPECT_FALSE(dim->materialForRendering()->usesStencil());
}

TEST(MaskTouches, GraphicsUnderAMaskAreOnlyTouchedInsideIt) {
    UITestScene s;
    Image* window = AddImage(s, "window", {0, 0}, {200, 200}, nullptr);
    window->raycastTarget = false;
    window->gameObject().AddComponent<Mask>();
    Image* big = AddImage(s, "content", {0, 0}, {1000, 1000}, &window->gameObject());
    const Vec2 centre(540, 960);
    // The window reaches 100 from the centre and the content 500, so 50 is inside both while 300
    // is inside the content alone.
    EXPECT_TRUE(big->Raycast(centre + Vec2(50, 50), nullptr));
    EXPECT_FALSE(big->Raycast(centre + Vec2(300, 0), nullptr));  // in the graphic, outside the mask
    window->GetComponent<Mask>()->SetEnabled(false);
    EXPECT_TRUE(big->Raycast(centre + Vec2(300, 0), nullptr));
}

// Lets touches through its rectangle and catches them outside.
class HoleFilterMask : public Mask {
  public:
    bool IsRaycastLocationValid(Vec2 sp, Camera* cam) override {
        // Needed before the negation: once disabled, the filter must accept every point, and
        // negating a base test that accepts would refuse them all.
        if (!isActiveAndEnabled()) return true;
        return !Mask::IsRaycastLocationValid(sp, cam);
    }
};

TEST(MaskTouches, AMaskCanOverrideTheTouchFilter) {
    UITestScene s;
    int under = 0;
    auto* buttonImg = AddImage(s, "target", {0, 0}, {100, 100}, nullptr);
    buttonImg->gameObject().AddComponent<Button>()->onClick.AddListener([&] { ++under; });
    Image* spot = AddImage(s, "spot", {0, 0}, {150, 150}, nullptr);
    // The spotlight's own image takes no touches, so just the button and the dimming layer compete
    // for a tap.
    spot->raycastTarget = false;
    auto* filter = spot->gameObject().AddComponent<HoleFilterMask>();
    // Full-screen dimming layer under the spotlight, catching touches.
    RectTransform* dimRect = s.Element("dim", {0, 0}, {0, 0}, &spot->gameObject());
    dimRect->anchorMin = {0, 0};
    dimRect->anchorMax = {0, 0};
    // Anchored to the spotlight's bottom-left corner at (465, 885) and reaching 2000 each way, so
    // it covers the whole 1080 x 1920 screen.
    dimRect->sizeDelta = {4000, 4000};
    dimRect->gameObject().AddComponent<Image>();
    s.Tap({540, 960});  // in the hole: reaches the button below
    EXPECT_EQ(under, 1);
    s.Tap({100, 100});  // elsewhere: the dimming layer catches it
    EXPECT_EQ(under, 1);
    EXPECT_EQ(s.events->RaycastAll({100, 100}).front().gameObject->name(), "dim");
    filter->SetEnabled(false);  // a disabled hole mask lets the layer catch everything
    s.Tap({540, 960});
    EXPECT_EQ(under, 1);
}

TEST(UIBatching, GraphicsSharingTextureAndMaterialShareACommand) {
    // Five white dots, a ring with its own texture, then one more white dot:
    // away from the ring it joins the dots' command; over the ring it must
    // still draw after it.
    struct Case {
        Vec2 lastDot;
        size_t commands;
        int firstCommandGraphics;
    };
    // The ring spans y 180 to 220. A dot at (0, -200) is clear of it and becomes the sixth in the
    // first command; one at (10, 210) overlaps it, so merging it backwards would draw it under the
    // ring and it needs a third command.
    for (const Case& c : {Case{{0, -200}, 2u, 6}, Case{{10, 210}, 3u, 5}}) {
        UITestScene s;
        for (int i = 0; i < 5; ++i) AddImage(s, "dot", {float(i) * 50, 0}, {40, 40}, nullptr);
        auto sprite = Sprite::Circle(32);
        Image* other = AddImage(s, "ring", {0, 200}, {40, 40}, nullptr);
        other->sprite = sprite;
        AddImage(s, "after", c.lastDot, {40, 40}, nullptr);
        UIBatch batch;
        UIBatcher::Build(batch);
        ASSERT_EQ(batch.commands.size(), c.commands);
        EXPECT_EQ(batch.commands[0].graphics, c.firstCommandGraphics);
        // Two triangles of three indices for each plain image: 36 for six dots, 30 for five.
        EXPECT_EQ(batch.commands[0].indexCount, uint32_t(6 * c.firstCommandGraphics));
        EXPECT_EQ(batch.commands[1].texture, sprite->texture);
        if (c.commands == 3) {
            EXPECT_NE(batch.commands[2].texture, sprite->texture);
        }
        // Vertices are in screen pixels: the first dot is centred on the screen.
        EXPECT_NEAR(batch.vertices[0].x, 540 - 20, 0.01f);
        EXPECT_NEAR(batch.vertices[0].y, 960 + 20, 0.01f);
    }
}

TEST(UIBatching, ClearImagesThatOnlyCatchTouchesDrawNothingUnlessTheyWriteTheMask) {
    UITestScene s;
    AddImage(s, "panel", {0, 0}, {300, 300}, nullptr);
    AddImage(s, "touch area", {0, 0}, {1080, 760}, nullptr)->color = Color(0, 0, 0, 0);
    // The smallest alpha above zero that eight bits can hold; it still counts as visible and is
    // drawn.
    AddImage(s, "faint", {0, 300}, {100, 100}, nullptr)->color = Color(1, 1, 1, 1.0f / 255);
    Image* window = AddImage(s, "clear window", {0, -300}, {200, 200}, nullptr);
    // Clear as well, but its mask needs the shape in the stencil, so it may not be skipped.
    window->color = Color(1, 1, 1, 0);
    window->gameObject().AddComponent<Mask>();
    AddImage(s, "in the window", {0, 0}, {50, 50}, &window->gameObject());
    UIBatch batch;
    UIBatcher::Build(batch);
    // panel + faint, the window's mask, what it holds, the mask undone.
    ASSERT_EQ(batch.commands.size(), 4u);
    EXPECT_EQ(batch.commands[0].graphics, 2) << "the clear touch area is left out";
    EXPECT_EQ(batch.commands[1].material->stencilOp, StencilOp::Replace);
    EXPECT_EQ(batch.commands[3].material->stencilOp, StencilOp::Zero);
    EXPECT_EQ(batch.graphicCount, 5) << "the window counts twice: its mask and its undoing";
}

TEST(UIBatching, PanelsOfImageAndBarDrawInTwoCommands) {
    // Side-by-side panels, each a sprite image with a white bar over it:
    // every panel image first, then every bar, whatever the panel count.
    UITestScene s;
    auto sprite = Sprite::Circle(32);
    for (int i = 0; i < 6; ++i) {
        // Columns at -120, 0 and 120 and rows at 0 and 120 leave 20 units between the 100-unit
        // panels. A bar overlaps only its own panel, so the bars can all wait until the panels are
        // drawn.
        Image* panel = AddImage(s, "panel", {float(i % 3) * 120 - 120, float(i / 3) * 120},
                                {100, 100}, nullptr);
        panel->sprite = sprite;
        AddImage(s, "bar", {float(i % 3) * 120 - 120, float(i / 3) * 120}, {80, 10}, nullptr);
    }
    UIBatch batch;
    UIBatcher::Build(batch);
    ASSERT_EQ(batch.commands.size(), 2u);
    EXPECT_EQ(batch.commands[0].texture, sprite->texture);
    EXPECT_EQ(batch.commands[0].graphics, 6);
    EXPECT_EQ(batch.commands[1].graphics, 6);
}

}  // namespace
}  // namespace rg::ui
