/*
 * Checks two mesh effects that recolour text: one colours the corners of each glyph, the other
 * cuts each glyph into an upper and a lower band with a middle colour between them. TextScene
 * supplies a two-glyph label, and its PlainStream gives the untouched vertices that the effect's
 * output is compared with. The helper functions setColor, Multiply and calcCenterVertex are also
 * called directly, so their arithmetic can be pinned down without a font or a layout.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"
#include "game/uikit/Gradient2TextEffect.h"
#include "game/uikit/Gradient3TextEffect.h"
#include "tests/engine/ui/UITestScene.h"

namespace rg::game {
namespace {

using ui::UIVertex;
using ui::test::UITestScene;

// The same colours as the effects' defaults: red on top and green at the bottom, with blue as the
// centre of the three-colour effect.
const Color32 kRed(255, 0, 0, 255), kGreen(0, 255, 0, 255), kBlue(0, 0, 255, 255);

struct TextScene {
    UITestScene scene;
    ui::Text* text;
    TextScene() {
        text = scene.Element("label", {0, 0}, {800, 200})->gameObject().AddComponent<ui::Text>();
        text->fontSize = 40;
        text->text = "AB";
    }
    // The stream lists triangle corners, six per glyph, so "AB" gives 12 entries.
    std::vector<UIVertex> Stream() {
        std::vector<UIVertex> s;
        text->mesh().GetUIVertexStream(s);
        return s;
    }
    // The glyph stream with every effect switched off.
    std::vector<UIVertex> PlainStream(ui::BaseMeshEffect* effect) {
        // Changing the enabled state is paired with a dirty mark each time: the first makes the
        // mesh rebuild without the effect, the second makes later reads include it again. The
        // stream is copied out in between, so the caller keeps the plain glyphs.
        effect->SetEnabled(false);
        text->SetVerticesDirty();
        auto s = Stream();
        effect->SetEnabled(true);
        text->SetVerticesDirty();
        return s;
    }
};

TEST(Gradient2TextEffect, TopCornersTakeTheTopColourBottomCornersTheBottomColour) {
    TextScene f;
    // Without a font there are no glyphs to look at, so the test stops here and does not go on to
    // index an empty stream.
    ASSERT_TRUE(ui::Font::Default()) << "Debian font packages missing";
    auto* fx = f.text->gameObject().AddComponent<Gradient2TextEffect>();
    EXPECT_EQ(fx->colorTop, Color(1, 0, 0, 1));
    EXPECT_EQ(fx->colorBottom, Color(0, 1, 0, 1));
    fx->colorTop = Color(1, 0.5f, 0.2f, 1);  // 8-bit (255, 128, 51, 255)
    const auto plain = f.PlainStream(fx);
    const auto s = f.Stream();
    ASSERT_EQ(s.size(), 12u);  // two glyphs
    ASSERT_EQ(s.size(), plain.size());
    const Color32 top(255, 128, 51, 255);
    for (size_t i = 0; i < s.size(); ++i) {
        SCOPED_TRACE(i);
        // Within a glyph the order is TL, TR, BR, BR, BL, TL, so 0, 1 and 5 are the upper corners,
        // and i - corner is the glyph's first vertex, its top left.
        const size_t corner = i % 6;
        const bool isTop = corner == 0 || corner == 1 || corner == 5;
        EXPECT_EQ(s[i].color, isTop ? top : kGreen);
        // The top corners really are the upper ones, and nothing else moved.
        const float glyphTop = plain[i - corner].position.y;
        // Works in both directions: upper corners must lie exactly at the glyph's top, and the
        // other three must not.
        EXPECT_EQ(s[i].position.y == glyphTop, isTop);
        EXPECT_EQ(s[i].position, plain[i].position);
        EXPECT_EQ(s[i].uv0, plain[i].uv0);
    }
    EXPECT_EQ(f.text->mesh().currentIndexCount(), 12);
}

TEST(Gradient2TextEffect, ADisabledEffectKeepsTheTextColour) {
    TextScene f;
    // Blue is neither of this effect's default colours, so a vertex it had touched would show.
    f.text->color = Color(0, 0, 1, 1);
    auto* fx = f.text->gameObject().AddComponent<Gradient2TextEffect>();
    fx->SetEnabled(false);
    for (const UIVertex& v : f.Stream()) EXPECT_EQ(v.color, kBlue);
}

TEST(Gradient2TextEffect, SetColorReplacesOnlyTheColour) {
    std::vector<UIVertex> verts(2);
    verts[1].position = {3, 4, 5};
    verts[1].uv1 = {0.25f, 0.75f};
    Gradient2TextEffect::setColor(verts, 1, Color32(1, 2, 3, 4));
    EXPECT_EQ(verts[1].color, Color32(1, 2, 3, 4));
    EXPECT_EQ(verts[1].position, Vec3(3, 4, 5));
    EXPECT_EQ(verts[1].uv1, Vec2(0.25f, 0.75f));
    EXPECT_EQ(verts[0].color, Color32(255, 255, 255, 255));
}

TEST(Gradient3TextEffect, EachGlyphBecomesTwoBandsOfSeparateTriangles) {
    TextScene f;
    auto* fx = f.text->gameObject().AddComponent<Gradient3TextEffect>();
    const auto plain = f.PlainStream(fx);
    ASSERT_EQ(plain.size(), 12u);
    // The mesh is asked for after PlainStream has switched the effect back on, so it holds the
    // banded glyphs.
    const ui::VertexHelper& mesh = f.text->mesh();
    ASSERT_EQ(mesh.currentVertCount(), 24);   // 12 per glyph
    ASSERT_EQ(mesh.currentIndexCount(), 24);  // 4 triangles per glyph
    // Indices simply count up because no vertex is shared: every triangle has three of its own.
    for (int i = 0; i < 24; ++i) EXPECT_EQ(mesh.indices()[size_t(i)], uint32_t(i));
    const auto& v = mesh.vertices();
    for (size_t g = 0; g < 2; ++g) {
        SCOPED_TRACE(g);
        const UIVertex* in = &plain[g * 6];
        const UIVertex* out = &v[g * 12];
        // TL, TR, CR, CR, CL, TL, CL, CR, BR, BR, BL, CL
        const Color32 expected[12] = {kRed,  kRed,  kBlue,  kBlue,  kBlue,  kRed,
                                      kBlue, kBlue, kGreen, kGreen, kGreen, kBlue};
        for (int k = 0; k < 12; ++k) EXPECT_EQ(out[k].color, expected[k]) << k;
        EXPECT_EQ(out[0].position, in[0].position);   // TL
        EXPECT_EQ(out[1].position, in[1].position);   // TR
        EXPECT_EQ(out[8].position, in[3].position);   // BR
        EXPECT_EQ(out[10].position, in[4].position);  // BL
        const Vec3 cl = (in[0].position + in[4].position) / 2.0f;
        // Entries 2 and 3 of the input are both the bottom right corner, so either would serve
        // here.
        const Vec3 cr = (in[1].position + in[2].position) / 2.0f;
        for (int k : {4, 6, 11}) EXPECT_EQ(out[k].position, cl) << k;
        for (int k : {2, 3, 7}) EXPECT_EQ(out[k].position, cr) << k;
        EXPECT_EQ(out[4].uv0, (in[0].uv0 + in[4].uv0) / 2.0f);
        // Winding kept: the upper band's first triangle turns like the glyph's.
        auto turn = [](Vec3 a, Vec3 b, Vec3 c) {
            return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        };
        // turn gives twice the signed area, and its sign is the winding. A product above zero
        // means the same winding as the glyph, and it also rules out a triangle flattened to a
        // line.
        const float glyph = turn(in[0].position, in[1].position, in[2].position);
        for (int t = 0; t < 4; ++t)
            EXPECT_GT(
                turn(out[t * 3].position, out[t * 3 + 1].position, out[t * 3 + 2].position) * glyph,
                0)
                << "triangle " << t;
    }
}

TEST(Gradient3TextEffect, MultiplyingDarkensWhiteByOneStepAndScalesATint) {
    struct Case {
        Color text;
        Color32 top, center, bottom;
    } cases[] = {
        {Color::White(), {254, 0, 0, 254}, {0, 0, 254, 254}, {0, 254, 0, 254}},
        // 8-bit 128 text: (128 * 255) >> 8 = 127.
        {Color(0.5f, 0.5f, 0.5f, 1), {127, 0, 0, 254}, {0, 0, 127, 254}, {0, 127, 0, 254}},
    };
    for (const auto& c : cases) {
        TextScene f;
        f.text->color = c.text;
        auto* fx = f.text->gameObject().AddComponent<Gradient3TextEffect>();
        fx->MultiplyTextColor = true;
        // Vertices 0, 4 and 10 are TL, CL and BL, one from each colour level.
        const auto& v = f.text->mesh().vertices();
        ASSERT_EQ(v.size(), 24u);
        EXPECT_EQ(v[0].color, c.top);
        EXPECT_EQ(v[4].color, c.center);
        EXPECT_EQ(v[10].color, c.bottom);
    }
    // Each channel is (a * b) >> 8, alpha included. So 255 * 255 gives 254, not 255, and an alpha
    // of 1 drops to 0.
    EXPECT_EQ(Gradient3TextEffect::Multiply({255, 128, 0, 1}, {255, 255, 255, 255}),
              Color32(254, 127, 0, 0));
    EXPECT_EQ(Gradient3TextEffect::Multiply({200, 100, 16, 255}, {128, 64, 16, 0}),
              Color32(100, 25, 1, 0));
}

TEST(Gradient3TextEffect, CenterVertexAveragesTheEdgeAndClearsTheExtraUvs) {
    Gradient3TextEffect fx;
    UIVertex top = UIVertex::Make({4, 10}, Color32(255, 0, 0, 255), {0.2f, 1.0f});
    UIVertex bottom = UIVertex::Make({4, -6}, Color32(0, 0, 255, 255), {0.2f, 0.4f});
    top.uv1 = {1, 1};
    // Equal values on both ends would average to 5, so a result of 0 shows the channel is cleared
    // and not blended.
    top.uv2 = bottom.uv2 = {5, 5};
    top.uv3 = {7, 7};
    top.tangent = {1, 0, 0, 1};
    bottom.tangent = {0, 1, 0, -1};
    UIVertex c = fx.calcCenterVertex(top, bottom);
    EXPECT_EQ(c.position, Vec3(4, 2, 0));
    EXPECT_NEAR(c.uv0.y, 0.7f, 1e-6f);
    EXPECT_EQ(c.uv1, Vec2(0.5f, 0.5f));
    EXPECT_EQ(c.uv2, Vec2(0, 0));
    EXPECT_EQ(c.uv3, Vec2(0, 0));
    EXPECT_EQ(c.tangent, Vec4(0.5f, 0.5f, 0, 0));
    EXPECT_EQ(c.color, Color32(0, 0, 255, 255));  // the centre colour, as set
    fx.MultiplyTextColor = true;
    fx.colorCenter = Color::White();
    // Half-way blend of red and blue is (127.5 -> 128, 0, 128); times white.
    EXPECT_EQ(fx.calcCenterVertex(top, bottom).color, Color32(127, 0, 127, 254));
}

// Both effects sit on one text, so each has to cope with a stream that has no first glyph to read.
TEST(GradientTextEffects, AnEmptyTextStaysEmpty) {
    TextScene f;
    f.text->text = "";
    f.text->gameObject().AddComponent<Gradient2TextEffect>();
    f.text->gameObject().AddComponent<Gradient3TextEffect>();
    EXPECT_EQ(f.text->mesh().currentVertCount(), 0);
    EXPECT_EQ(f.text->mesh().currentIndexCount(), 0);
}

}  // namespace
}  // namespace rg::game
