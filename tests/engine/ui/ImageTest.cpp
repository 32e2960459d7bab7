/*
 * Checks the geometry and the pixels that images and sprites produce. The mesh tests set fields on
 * an Image, fetch mesh(), which rebuilds only after a change, and mostly judge the result by its
 * bounds, covered area and winding. The sprite tests compare pixel bytes, both for generated
 * shapes and for PNG files, across the two decoding modes; that mode is a process-wide switch, so
 * they set it back to false when done. The animation test reaches the same image fields through
 * properties looked up by name.
 */
#include <gtest/gtest.h>

#include <stb_image_write.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "UITestScene.h"
#include "engine/render/anim/AnimatedProperties.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIAnimatedProperties.h"
#include "tests/support/CaseNames.h"

namespace rg::ui {
namespace {

using test::UITestScene;

// Area covered by a mesh's triangles, and whether they all turn the same way
// as the quads (clockwise on a y-up screen: negative signed area).
struct MeshArea {
    // A sum of absolute areas, so triangles that overlap count twice and show up as too much area.
    float area = 0;
    bool allClockwise = true;
    // Starts inside out, so that the first vertex replaces both ends. A mesh without vertices
    // leaves it that way.
    Vec2 min{1e9f, 1e9f}, max{-1e9f, -1e9f};
};
MeshArea Measure(const VertexHelper& vh) {
    MeshArea m;
    const auto& v = vh.vertices();
    const auto& idx = vh.indices();
    // The bound i + 2 also ends the loop at once for an empty list, where size() - 2 would wrap
    // around.
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        const Vec3 a = v[idx[i]].position, b = v[idx[i + 1]].position, c = v[idx[i + 2]].position;
        // Half the cross product of two edges. For (0,0), (0,2), (2,0), up and then right, it is
        // 0.5 * (0 * 0 - 2 * 2) = -2, so clockwise is negative.
        const float signedArea = 0.5f * ((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
        m.area += std::abs(signedArea);
        // The small margin forgives slivers whose area is only rounding error.
        if (signedArea > 1e-4f) m.allClockwise = false;
    }
    for (const auto& x : v) {
        m.min = glm::min(m.min, Vec2(x.position));
        m.max = glm::max(m.max, Vec2(x.position));
    }
    return m;
}

// The rect is centred, so a full mesh runs from -100 to 100 on both axes and covers 40000 square
// units.
struct FillFixture {
    UITestScene scene;
    Image* image;
    FillFixture() {
        RectTransform* rt = scene.Element("bar", {0, 0}, {200, 200});
        image = rt->gameObject().AddComponent<Image>();
        image->type = ImageType::Filled;
    }
};

// A bar 200 x 200 around its centre, filled part way from one edge.
struct BarFill {
    const char* what;
    FillMethod method;
    // Read together with the method: 0 is the left or bottom edge, 1 the right or top.
    int origin;
    float amount;
    Vec2 min, max;
};
void PrintTo(const BarFill& row, std::ostream* os) { *os << row.what; }

class ImageBarFill : public ::testing::TestWithParam<BarFill> {};

TEST_P(ImageBarFill, FillsFromItsOriginEdge) {
    const BarFill& c = GetParam();
    FillFixture f;
    f.image->fillMethod = c.method;
    f.image->fillOrigin = c.origin;
    f.image->fillAmount = c.amount;
    const MeshArea m = Measure(f.image->mesh());
    EXPECT_NEAR(m.min.x, c.min.x, 0.01f);
    EXPECT_NEAR(m.min.y, c.min.y, 0.01f);
    EXPECT_NEAR(m.max.x, c.max.x, 0.01f);
    EXPECT_NEAR(m.max.y, c.max.y, 0.01f);
    EXPECT_TRUE(m.allClockwise);
}

// The limits follow from the 200 unit side. A quarter is 50, so it ends at -50 from the left and
// starts at 50 from the right; a tenth from the top is 20 and starts at 80.
INSTANTIATE_TEST_SUITE_P(
    Bars, ImageBarFill,
    ::testing::Values(
        BarFill{
            "quarter from the left", FillMethod::Horizontal, 0, 0.25f, {-100, -100}, {-50, 100}},
        BarFill{"quarter from the right", FillMethod::Horizontal, 1, 0.25f, {50, -100}, {100, 100}},
        BarFill{"half from the bottom", FillMethod::Vertical, 0, 0.5f, {-100, -100}, {100, 0}},
        BarFill{"tenth from the top", FillMethod::Vertical, 1, 0.1f, {-100, 80}, {100, 100}},
        BarFill{"over full clamped", FillMethod::Horizontal, 0, 1.7f, {-100, -100}, {100, 100}}),
    rg::test::NameByWhat());

TEST(ImageFill, NothingIsDrawnAtZeroOrBelow) {
    FillFixture f;
    for (FillMethod method :
         {FillMethod::Horizontal, FillMethod::Vertical, FillMethod::Radial360}) {
        f.image->fillMethod = method;
        f.image->fillAmount = 0;
        // No vertices at all, rather than a quad of zero width.
        EXPECT_EQ(f.image->mesh().currentVertCount(), 0);
        f.image->fillAmount = -0.3f;
        EXPECT_EQ(f.image->mesh().currentVertCount(), 0);
    }
}

TEST(ImageFill, RadialSweepsFromTheOriginInTheChosenDirection) {
    FillFixture f;
    f.image->fillMethod = FillMethod::Radial360;
    // On a square, every eighth of a turn from an edge's middle covers an
    // eighth of the area.
    for (int eighths = 1; eighths <= 8; ++eighths) {
        f.image->fillAmount = eighths / 8.0f;
        const MeshArea m = Measure(f.image->mesh());
        // Each step adds 5000. By symmetry this holds from the middle of every edge and in both
        // directions, so neither needs setting first.
        EXPECT_NEAR(m.area, 40000.0f * eighths / 8, 1.0f) << eighths << "/8";
        EXPECT_TRUE(m.allClockwise);
    }
    // A quarter from the bottom: clockwise on screen runs to the left side.
    f.image->fillAmount = 0.25f;
    f.image->fillOrigin = int(Origin360::Bottom);
    f.image->fillClockwise = true;
    MeshArea m = Measure(f.image->mesh());
    // The sweep runs from the bottom middle (0, -100) to the left middle (-100, 0), which is the
    // lower left quadrant.
    EXPECT_NEAR(m.max.x, 0, 0.01f);
    EXPECT_NEAR(m.max.y, 0, 0.01f);
    EXPECT_NEAR(m.min.x, -100, 0.01f);
    f.image->fillClockwise = false;
    m = Measure(f.image->mesh());
    EXPECT_NEAR(m.min.x, 0, 0.01f);
    EXPECT_NEAR(m.max.x, 100, 0.01f);
    EXPECT_NEAR(m.max.y, 0, 0.01f);
    // Reversing the sweep must not reverse the triangles' winding.
    EXPECT_TRUE(m.allClockwise);
    // From the top, a quarter clockwise covers the top-right quadrant.
    f.image->fillOrigin = int(Origin360::Top);
    f.image->fillClockwise = true;
    m = Measure(f.image->mesh());
    EXPECT_NEAR(m.min.x, 0, 0.01f);
    EXPECT_NEAR(m.min.y, 0, 0.01f);
    EXPECT_NEAR(m.max.x, 100, 0.01f);
}

TEST(ImageFill, MeshIsRebuiltOnlyWhenSomethingChanged) {
    FillFixture f;
    f.image->fillMethod = FillMethod::Horizontal;
    f.image->mesh();
    // Taken after a first build and compared by difference, so builds during setup do not matter.
    const int built = f.image->rebuildCount();
    f.image->mesh();
    EXPECT_EQ(f.image->rebuildCount(), built);
    f.image->SetFillAmount(0.5f);
    f.image->mesh();
    EXPECT_EQ(f.image->rebuildCount(), built + 1);
    // Written straight to the rect's field, with no call on the image, and the next mesh() still
    // has to notice.
    f.image->rectTransform()->sizeDelta = {300, 200};
    EXPECT_NEAR(Measure(f.image->mesh()).max.x, 0, 0.01f);  // half of 300, from -150
}

TEST(ImageSliced, CornersKeepTheirSizeAndShrinkWhenTheRectIsTooSmall) {
    UITestScene s;
    auto* img = s.Element("panel", {0, 0}, {200, 100})->gameObject().AddComponent<Image>();
    img->sprite = Sprite::RoundedRect(64, 64, 12);
    img->type = ImageType::Sliced;
    const VertexHelper& vh = img->mesh();
    // Three columns by three rows of quads, with four vertices for each.
    ASSERT_EQ(vh.currentVertCount(), 9 * 4);
    // The first quad is the bottom-left corner: 12 x 12 layout units.
    const auto& v = vh.vertices();
    // Within a quad, vertex 1 lies to the right of vertex 0 and vertex 3 below it, so these
    // differences are the corner's width and height.
    EXPECT_NEAR(v[1].position.x - v[0].position.x, 12, 0.01f);
    EXPECT_NEAR(v[0].position.y - v[3].position.y, 12, 0.01f);
    EXPECT_NEAR(Measure(vh).area, 200 * 100, 0.5f);

    img->fillCenter = false;
    // Only the middle quad goes; the eight around it stay.
    EXPECT_EQ(img->mesh().currentVertCount(), 8 * 4);

    // The side borders want 12 + 12 = 24 units and get 12, so each shrinks to 6 while the outer
    // width stays exact.
    img->rectTransform()->sizeDelta = {12, 100};  // narrower than both side borders
    const MeshArea m = Measure(img->mesh());
    EXPECT_NEAR(m.max.x - m.min.x, 12, 0.01f);
    EXPECT_NEAR(img->mesh().vertices()[1].position.x - img->mesh().vertices()[0].position.x, 6,
                0.01f);
}

TEST(GeneratedSprites, ShapesHaveSoftEdgesAndTransparentCorners) {
    auto circle = Sprite::Circle(64);
    // A reference into the circle's texture, so the circle has to stay alive until the comparison
    // at the end.
    const auto& px = circle->texture->pixels();
    // Four bytes a pixel in rows of 64, alpha last: (32, 32) is byte (32 * 64 + 32) * 4 + 3 =
    // 8323.
    auto alpha = [&](int x, int y) { return px[(size_t(y) * 64 + x) * 4 + 3]; };
    EXPECT_EQ(alpha(32, 32), 255);
    EXPECT_EQ(alpha(0, 0), 0);
    EXPECT_EQ(alpha(63, 63), 0);
    auto rounded = Sprite::RoundedRect(64, 32, 10);
    EXPECT_EQ(rounded->border, Vec4(10, 10, 10, 10));
    const auto& rp = rounded->texture->pixels();
    EXPECT_EQ(rp[3], 0);                                // corner pixel outside the arc
    EXPECT_GE(rp[(size_t(16) * 64 + 0) * 4 + 3], 128);  // middle of the left edge
    // Drawn on first use (where nothing draws) rather than in the
    // background, each is the same picture.
    Sprite::SetDecodeOnFirstUse(true);
    EXPECT_EQ(Sprite::Circle(64)->texture->pixels(), px);
    EXPECT_EQ(Sprite::RoundedRect(64, 32, 10)->texture->pixels(), rp);
    Sprite::SetDecodeOnFirstUse(false);
}

// A 3x2 picture with a different colour in every pixel, written as a PNG.
std::string WritePicture(const std::string& name) {
    const std::string path = (std::filesystem::temp_directory_path() / name).string();
    std::vector<uint8_t> px(6 * 4);
    for (size_t i = 0; i < 6; ++i) {
        // Red rises by 40 from pixel to pixel while green falls by 40, so a swapped pixel or row
        // shows. Pixel 3 is (120, 135, 7, 200), and the largest step, 40 * 5 = 200, still fits a
        // byte.
        px[i * 4] = uint8_t(40 * i);
        px[i * 4 + 1] = uint8_t(255 - 40 * i);
        px[i * 4 + 2] = 7;
        px[i * 4 + 3] = 200;
    }
    // The last argument is the length of a row in bytes, 3 pixels of 4.
    stbi_write_png(path.c_str(), 3, 2, 4, px.data(), 3 * 4);
    return path;
}

TEST(PictureFiles, BothWaysOfDecodingGiveTheFilesPixelsAndABrokenOneStaysTransparent) {
    const std::string path = WritePicture("rg-picture-test.png");
    // A file whose header reads but whose picture does not.
    std::string bytes;
    {
        std::ifstream in(path, std::ios::binary);
        // The empty braces make the end-of-stream iterator, so this reads the whole file.
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    const std::string broken = path + ".broken.png";
    {
        std::ofstream out(broken, std::ios::binary);
        // A PNG's signature and header chunk take 8 + 25 = 33 bytes, so 40 keep the size readable
        // and cut off the picture data. The enclosing block closes the file before it is loaded.
        out << bytes.substr(0, 40);
    }
    for (const bool onFirstUse : {false, true}) {
        SCOPED_TRACE(onFirstUse ? "decoded on first use" : "decoded in the background");
        Sprite::SetDecodeOnFirstUse(onFirstUse);
        auto picture = Sprite::LoadPng(path);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->size(), Vec2(3, 2));
        const std::vector<uint8_t>& px = picture->texture->pixels();
        ASSERT_EQ(px.size(), 3u * 2 * 4);
        // Bottom row first: the file's second row (pixels 3..5), then its first.
        for (size_t i = 0; i < 6; ++i) {
            // Swaps the two rows: pixel 0 in memory is pixel 3 of the file, and pixel 4 is pixel
            // 1.
            const size_t inFile = i < 3 ? i + 3 : i - 3;
            EXPECT_EQ(px[i * 4], uint8_t(40 * inFile)) << i;
            EXPECT_EQ(px[i * 4 + 1], uint8_t(255 - 40 * inFile)) << i;
            EXPECT_EQ(px[i * 4 + 3], 200) << i;
        }
        // It loads at its size and stays transparent when drawn.
        auto damaged = Sprite::LoadPng(broken);
        ASSERT_NE(damaged, nullptr);
        EXPECT_EQ(damaged->size(), Vec2(3, 2));
        EXPECT_EQ(damaged->texture->pixels(), std::vector<uint8_t>(3 * 2 * 4, 0));
        // A file that does not exist gives null, unlike the damaged one, which gives a sprite.
        EXPECT_EQ(Sprite::LoadPng(path + ".missing.png"), nullptr);
        // A picture let go before anyone looked at it.
        EXPECT_NE(Sprite::LoadPng(path), nullptr);
    }
    Sprite::SetDecodeOnFirstUse(false);
    std::filesystem::remove(path);
    std::filesystem::remove(broken);
}

}  // namespace
}  // namespace rg::ui

namespace rg::ui {
namespace {

TEST(ImageAnimation, ClipsDriveTheFillAndColourByPropertyName) {
    // Has to run before the lookups by name below.
    RegisterUIAnimatedProperties();
    FillFixture f;
    f.image->fillMethod = FillMethod::Horizontal;
    int channel = -1;
    const AnimatedProperty* fill = AnimatedProperties::Find("Image.fillAmount", &channel);
    ASSERT_TRUE(fill);
    PropertyAccessor a = fill->resolve(f.image->gameObject());
    ASSERT_TRUE(a);
    const float v = 0.25f;
    a.write(&v);
    // A quarter of 200 from -100 ends at -50, which also shows that a write through the property
    // reaches the next mesh.
    EXPECT_NEAR(Measure(f.image->mesh()).max.x, -50, 0.01f);
    const AnimatedProperty* colour = AnimatedProperties::Find("Graphic.color.a", &channel);
    ASSERT_TRUE(colour);
    // The name's last part picks the channel: a is the fourth, index 3.
    EXPECT_EQ(channel, 3);
    float rgba[4] = {1, 0, 0, 0.5f};
    // The name picks one channel, but the write takes all four values of the colour.
    colour->resolve(f.image->gameObject()).write(rgba);
    // 0.5 * 255 = 127.5, rounded up to 128.
    EXPECT_EQ(f.image->mesh().vertices()[0].color, Color32(255, 0, 0, 128));
}

}  // namespace
}  // namespace rg::ui
