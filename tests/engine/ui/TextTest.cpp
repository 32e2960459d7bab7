/*
 * Checks the mesh a text component builds: its vertex order, font, line breaks, place in the
 * rectangle and what mesh effects do to it. A fixture puts one text on a test canvas; tests set
 * its fields and then ask for the mesh, which is rebuilt at that moment if something changed. The
 * generator's lines belong to the last build, so the mesh is asked for before they are read. A
 * glyph is laid out as four vertices, while the triangle stream taken from the mesh holds six.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UITestScene.h"
#include "engine/ui/BaseMeshEffect.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITypes.h"
#include "tests/support/CaseNames.h"

namespace rg::ui {
namespace {

using test::UITestScene;

struct TextFixture {
    UITestScene scene;
    Text* text;
    // The size is in layout units; w and h give the screen in pixels, so a test can change the
    // scale without touching the layout.
    explicit TextFixture(Vec2 size = {800, 200}, int w = 1080, int h = 1920) : scene(w, h) {
        text = scene.Element("label", {0, 0}, size)->gameObject().AddComponent<Text>();
        text->fontSize = 40;
    }
    std::vector<UIVertex> Stream() {
        std::vector<UIVertex> s;
        text->mesh().GetUIVertexStream(s);
        return s;
    }
};

TEST(TextVertexStream, SixVerticesPerVisibleGlyphInQuadOrder) {
    TextFixture f;
    f.text->text = "Hi there";  // 7 glyphs; the blank makes no quad
    f.text->color = Color(1, 0.5f, 0, 1);
    const auto s = f.Stream();
    ASSERT_EQ(s.size(), 7u * 6);
    float previousLeft = -1e9f;
    // The two triangles of a glyph share the diagonal from top-left to bottom-right, so both of
    // those corners occur twice: top-left at 0 and 5, bottom-right at 2 and 3.
    for (size_t i = 0; i < s.size(); i += 6) {
        const UIVertex &tl = s[i], &tr = s[i + 1], &br = s[i + 2], &br2 = s[i + 3], &bl = s[i + 4],
                       &tl2 = s[i + 5];
        EXPECT_LT(tl.position.x, tr.position.x);
        EXPECT_FLOAT_EQ(tl.position.y, tr.position.y);
        EXPECT_FLOAT_EQ(tr.position.x, br.position.x);
        EXPECT_GT(tr.position.y, br.position.y);
        EXPECT_EQ(br.position, br2.position);
        EXPECT_FLOAT_EQ(bl.position.x, tl.position.x);
        EXPECT_FLOAT_EQ(bl.position.y, br.position.y);
        EXPECT_EQ(tl2.position, tl.position);
        // Texture coordinates follow the corners (atlas rows run upward).
        EXPECT_GT(tl.uv0.y, bl.uv0.y);
        EXPECT_LT(tl.uv0.x, tr.uv0.x);
        // Green is 0.5 * 255 = 127.5, which rounds up to 128.
        EXPECT_EQ(tl.color, Color32(255, 128, 0, 255));
        EXPECT_GT(tl.position.x, previousLeft);  // left to right
        previousLeft = tl.position.x;
    }
}

TEST(TextVertexStream, EmptyTextHasNoVertices) {
    TextFixture f;
    f.text->text = "";
    EXPECT_EQ(f.Stream().size(), 0u);
    f.text->text = "   ";
    EXPECT_EQ(f.Stream().size(), 0u);
}

// A text without an authored font, and the font it is set in.
struct ScriptFont {
    const char* what;
    const char* text;
    const char* font;
};
void PrintTo(const ScriptFont& row, std::ostream* os) { *os << row.what; }

class TextScriptFont : public ::testing::TestWithParam<ScriptFont> {};

TEST_P(TextScriptFont, ChineseTextsAreSetInTheChineseFont) {
    const ScriptFont& c = GetParam();
    TextFixture f;
    ASSERT_TRUE(Font::Default() && Font::DefaultCJK()) << "Debian font packages missing";
    f.text->text = c.text;
    // One Chinese character decides for the whole string, so the mixed row is set in the Chinese
    // font, Latin letters included. Accented Latin stays in the default font.
    EXPECT_EQ(f.text->EffectiveFont()->name, c.font);
    EXPECT_GT(f.text->mesh().currentVertCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Scripts, TextScriptFont,
                         ::testing::Values(ScriptFont{"latin", "Start", "DejaVuSans"},
                                           ScriptFont{"chinese", "开始游戏", "WenQuanYiMicroHei"},
                                           ScriptFont{"mixed", "Level 等级 5", "WenQuanYiMicroHei"},
                                           ScriptFont{"latin with accents", "Über café",
                                                      "DejaVuSans"}),
                         rg::test::NameByWhat());

TEST(TextFont, AnAuthoredFontIsKeptAndBoldStaysBoldInChinese) {
    TextFixture f;
    ASSERT_TRUE(Font::Default() && Font::DefaultCJK()) << "Debian font packages missing";
    // An authored font is kept when it has every glyph.
    f.text->font = Font::Builtin("DejaVuSans-Bold");
    f.text->text = "Start";
    EXPECT_EQ(f.text->EffectiveFont()->name, "DejaVuSans-Bold");
    EXPECT_EQ(f.text->mainTexture(), Font::Builtin("DejaVuSans-Bold")->atlas());
    // A bold text keeps its weight in Chinese: the build's cut bold font,
    // found among the content through the UI's font loader.
    RegisterUILoaders();
    f.text->text = "开始游戏";
    EXPECT_EQ(f.text->EffectiveFont()->name, "NotoSansCJKsc-Bold");
    EXPECT_GT(f.text->mesh().currentVertCount(), 0);
    // An authored font that lacks the Chinese glyphs gives way, and its replacement follows its
    // weight.
    f.text->font = Font::Builtin("DejaVuSans");
    EXPECT_EQ(f.text->EffectiveFont()->name, "WenQuanYiMicroHei") << "a regular text stays regular";
}

Rect GlyphBounds(const VertexHelper& vh) {
    // Starts from inverted limits so that the first vertex sets both. With no vertices they stay
    // inverted and the width comes out as -2e9, so the mesh must hold a glyph.
    Vec2 mn(1e9f), mx(-1e9f);
    for (const auto& v : vh.vertices()) {
        mn = glm::min(mn, Vec2(v.position));
        mx = glm::max(mx, Vec2(v.position));
    }
    return {mn.x, mn.y, mx.x - mn.x, mx.y - mn.y};
}

TEST(TextLayout, WrapsAtWordsAndBetweenChineseCharacters) {
    TextFixture f({300, 1000});
    f.text->text = "The quick brown fox jumps over the lazy dog";
    f.text->mesh();
    const auto& lines = f.text->generator().lines();
    ASSERT_GT(lines.size(), 2u);
    // firstChar counts code points, not bytes, so the text is decoded before it is indexed.
    const auto cps = TextGenerator::DecodeUtf8(f.text->text);
    for (const TextLine& line : lines) {
        EXPECT_LE(line.width, 300.01f);
        // Lines start at a word's first letter.
        EXPECT_NE(cps[size_t(line.firstChar)], uint32_t(' '));
        // The blank at a break stays behind on the earlier line; finding it just before the new
        // line shows that the break fell between words.
        if (line.firstChar > 0) {
            EXPECT_EQ(cps[size_t(line.firstChar - 1)], uint32_t(' '));
        }
    }
    EXPECT_LE(GlyphBounds(f.text->mesh()).width, 300.5f);

    // There are no blanks to break at, so this text has to wrap between characters.
    f.text->text = "拖动屏幕瞄准敌人，枪会自动开火";
    f.text->mesh();
    EXPECT_GT(f.text->generator().lines().size(), 1u);
    EXPECT_LE(GlyphBounds(f.text->mesh()).width, 300.5f);

    f.text->horizontalOverflow = HorizontalWrapMode::Overflow;
    f.text->mesh();
    EXPECT_EQ(f.text->generator().lines().size(), 1u);
}

// An 800 x 400 text rectangle with one word aligned by `anchor`.
struct Alignment {
    const char* what;
    TextAnchor anchor;
    int col, row;  // 0 left/top, 1 centre, 2 right/bottom
};
void PrintTo(const Alignment& row, std::ostream* os) { *os << row.what; }

class TextAlignment : public ::testing::TestWithParam<Alignment> {};

TEST_P(TextAlignment, PlacesTheBlockInTheRectangle) {
    const Alignment& c = GetParam();
    TextFixture f({800, 400});
    f.text->text = "Rearguard";
    f.text->alignment = c.anchor;
    const Rect b = GlyphBounds(f.text->mesh());
    // Coordinates run from the rectangle's middle, so its edges are at -400 and 400 across and at
    // -200 and 200 up. The bounds are those of the glyph quads and not of the line's full height,
    // hence the wider vertical limits.
    const float cx = b.x + b.width / 2, cy = b.y + b.height / 2;
    if (c.col == 0) {
        EXPECT_NEAR(b.x, -400, 6);
    }
    if (c.col == 1) {
        EXPECT_NEAR(cx, 0, 3);
    }
    if (c.col == 2) {
        EXPECT_NEAR(b.x + b.width, 400, 6);
    }
    if (c.row == 0) {
        EXPECT_NEAR(b.y + b.height, 200, 15);
    }
    if (c.row == 1) {
        EXPECT_NEAR(cy, 0, 10);
    }
    if (c.row == 2) {
        EXPECT_NEAR(b.y, -200, 15);
    }
}

INSTANTIATE_TEST_SUITE_P(Anchors, TextAlignment,
                         ::testing::Values(Alignment{"upper left", TextAnchor::UpperLeft, 0, 0},
                                           Alignment{"middle center", TextAnchor::MiddleCenter, 1,
                                                     1},
                                           Alignment{"lower right", TextAnchor::LowerRight, 2, 2},
                                           Alignment{"upper center", TextAnchor::UpperCenter, 1, 0},
                                           Alignment{"middle right", TextAnchor::MiddleRight, 2, 1},
                                           Alignment{"lower left", TextAnchor::LowerLeft, 0, 2}),
                         rg::test::NameByWhat());

TEST(TextLayout, LineSpacingAndTruncation) {
    TextFixture f({800, 1000});
    f.text->text = "A\nA\nA";
    auto lineGap = [&] {
        const auto& v = f.text->mesh().vertices();
        return v[0].position.y - v[4].position.y;  // top of line 1 minus top of line 2
    };
    const float single = lineGap();
    EXPECT_GT(single, 40);
    f.text->lineSpacing = 2;
    EXPECT_NEAR(lineGap(), single * 2, 1);
    // A rectangle one line high shows only the first line.
    f.text->lineSpacing = 1;
    f.text->rectTransform()->sizeDelta = {800, 60};
    // 60 units hold one line of the 40-unit font but not two, so one glyph of four vertices
    // remains. With overflow the height no longer matters and all three letters return as 12.
    EXPECT_EQ(f.text->mesh().currentVertCount(), 4);
    f.text->verticalOverflow = VerticalWrapMode::Overflow;
    EXPECT_EQ(f.text->mesh().currentVertCount(), 12);
}

TEST(TextLayout, GlyphsKeepTheirLayoutSizeOnSmallerScreens) {
    TextFixture big({800, 200}, 1080, 1920);
    big.text->text = "Garage";
    // The scale is 0.5 here, so the font's 40 units cover 20 pixels; the limits below allow a few
    // units of difference from rasterising at that size.
    TextFixture small({800, 200}, 540, 960);
    small.text->text = "Garage";
    // Rasterised at half the pixels, but the same size in layout units.
    EXPECT_NEAR(GlyphBounds(small.text->mesh()).width, GlyphBounds(big.text->mesh()).width, 4);
    EXPECT_NEAR(GlyphBounds(small.text->mesh()).height, GlyphBounds(big.text->mesh()).height, 3);
}

// Colours each glyph's top corners, as the gradient effects do, and records
// what it was given.
class TopColourEffect : public BaseMeshEffect {
  public:
    Color32 top{255, 0, 0, 255};
    size_t seen = 0;
    int calls = 0;
    void ModifyMesh(VertexHelper& vh) override {
        ++calls;
        std::vector<UIVertex> s;
        s.reserve(size_t(vh.currentVertCount()));
        vh.GetUIVertexStream(s);
        seen = s.size();
        // The bound lets only whole groups of six through, and an empty stream skips the loop.
        for (size_t i = 0; i + 5 < s.size(); i += 6) {
            // Indices 0 and 5 are the same top-left corner, once in each triangle; colouring one
            // alone would make the two triangles differ along their shared diagonal.
            s[i].color = s[i + 1].color = s[i + 5].color = top;
        }
        // The stream is a copy of what the mesh holds, so the mesh is emptied first; adding to it
        // as it stands would leave each glyph in it twice.
        vh.Clear();
        vh.AddUIVertexTriangleStream(s);
    }
    void SetTop(Color32 c) {
        top = c;
        // Setting the field alone marks nothing; without this call the mesh already built would be
        // kept with its old colour.
        SetGraphicDirty();
    }
};

TEST(TextMeshEffects, EffectsRewriteTheStreamOnEveryRebuild) {
    TextFixture f;
    f.text->text = "Go";
    auto* effect = f.text->gameObject().AddComponent<TopColourEffect>();
    std::vector<UIVertex> s = f.Stream();
    EXPECT_EQ(effect->seen, 12u);
    ASSERT_EQ(s.size(), 12u);
    EXPECT_EQ(s[0].color, Color32(255, 0, 0, 255));
    EXPECT_EQ(s[5].color, Color32(255, 0, 0, 255));
    EXPECT_EQ(s[2].color, Color32(255, 255, 255, 255));  // bottom corners untouched
    // Taken after the first build, so that a needless rebuild on the next read would show as a
    // higher count.
    const int calls = effect->calls;
    f.Stream();
    EXPECT_EQ(effect->calls, calls);  // nothing changed: no rebuild
    f.text->text = "Go!";
    EXPECT_EQ(f.Stream().size(), 18u);
    EXPECT_EQ(effect->seen, 18u);
    effect->SetTop(Color32(0, 0, 255, 255));
    EXPECT_EQ(f.Stream()[0].color, Color32(0, 0, 255, 255));
    // Switching the effect off must itself bring a rebuild, since the text has not changed. White
    // returns because the mesh is made afresh from the text and not from the effect's earlier
    // result.
    effect->SetEnabled(false);
    EXPECT_EQ(f.Stream()[0].color, Color32(255, 255, 255, 255));
}

}  // namespace
}  // namespace rg::ui
