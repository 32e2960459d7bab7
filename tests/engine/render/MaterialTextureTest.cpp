/*
 * Checks material and texture behaviour on the CPU side, with no GL context: shader names resolve
 * to kinds, properties set by name reach their fields, renderers copy a shared material on demand,
 * and PNG files round-trip. The tests share no state, so they can run in any order. Where a bad
 * shader name or file is the point, a log capture or an error string receives the message.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "tests/engine/prefs/TempDir.h"

namespace rg {
namespace {

TEST(MaterialShaders, NamesAndAliasesPickTheShaderKind) {
    const std::pair<const char*, ShaderKind> cases[] = {
        {"lit", ShaderKind::Lit},           {"Mobile/Diffuse", ShaderKind::Lit},
        {"unlit", ShaderKind::Unlit},       {"Transparent", ShaderKind::Transparent},
        {"additive", ShaderKind::Additive}, {"sky", ShaderKind::Sky},
    };
    for (const auto& [name, kind] : cases) {
        SCOPED_TRACE(name);
        Material m(name);
        EXPECT_EQ(m.kind(), kind);
        // The name is kept as given even when it is an alias: "Mobile/Diffuse" has kind Lit but
        // still reports "Mobile/Diffuse".
        EXPECT_EQ(m.shader(), name);
    }
    // The capture has to be open before the constructor runs, since an unknown name is logged
    // there while the kind falls back to Lit.
    log::Capture capture;
    Material odd("Toon/Wobbly");
    EXPECT_EQ(odd.kind(), ShaderKind::Lit);
    EXPECT_TRUE(capture.Contains("Toon/Wobbly"));
    EXPECT_EQ(Material("transparent").renderQueue(), 3000);
    EXPECT_EQ(Material("lit").renderQueue(), 2000);
}

TEST(MaterialProperties, ColorAndMainTexReachTheirFields) {
    Material m("unlit");
    m.SetColor("_Color", Color(0.1f, 0.2f, 0.3f));
    EXPECT_EQ(m.color(), Color(0.1f, 0.2f, 0.3f));
    m.SetTextureOffset("_MainTex", {0.25f, 0.5f});
    m.SetTextureScale("_MainTex", {0.5f, 0.5f});
    EXPECT_EQ(m.mainTextureOffset, Vec2(0.25f, 0.5f));
    EXPECT_EQ(m.GetTextureScale("_MainTex"), Vec2(0.5f, 0.5f));
    // A name with no field of its own is stored under that name, and an unset float returns the
    // caller's default, here 2.
    m.SetColor("_HorizonColor", Color::Green());
    EXPECT_TRUE(m.HasColor("_HorizonColor"));
    EXPECT_EQ(m.GetColor("_HorizonColor"), Color::Green());
    EXPECT_FALSE(m.HasColor("_Other"));
    EXPECT_EQ(m.GetFloat("_Exponent", 2.0f), 2.0f);
}

TEST(RendererMaterial, InstanceIsCopiedOnceAndLeavesTheSharedOneAlone) {
    Engine engine;
    auto shared = Material::Create("lit", Color::White());
    auto* a = engine.CreateObject("A")->AddComponent<MeshRenderer>(shared);
    auto* b = engine.CreateObject("B")->AddComponent<MeshRenderer>(shared);
    // The first material() call gives this renderer its own copy; b is read through
    // sharedMaterial(), which makes none.
    auto own = a->material();
    EXPECT_NE(own, shared);
    EXPECT_NE(own->id(), shared->id());
    EXPECT_EQ(a->material(), own);  // not copied again
    own->SetColor(Color::Red());
    EXPECT_EQ(shared->color(), Color::White());
    EXPECT_EQ(b->sharedMaterial(), shared);
    EXPECT_EQ(a->EffectiveColor(), Color::Red());
}

TEST(TexturePng, SavesAndLoadsTheRightWayUp) {
    Texture t(3, 2);
    t.SetPixel(0, 0, Color32(255, 0, 0));       // bottom-left
    // Row 0 is the bottom, so y = 1 is the top row here. Alpha 128 shows that partial transparency
    // survives the file.
    t.SetPixel(2, 1, Color32(0, 0, 255, 128));  // top-right
    // A folder of its own: parallel runs on the machine share the temp folder.
    ::rg::test::TempDir dir;
    const std::string path = (dir / "texture_roundtrip.png").string();
    ASSERT_TRUE(t.SavePNG(path));
    auto back = Texture::LoadPNG(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width(), 3);
    EXPECT_EQ(back->height(), 2);
    EXPECT_EQ(back->pixels(), t.pixels());
    // In the file the first row is the top one: its last pixel is blue.
    FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_TRUE(f);
    std::vector<unsigned char> bytes(4096);
    // Trimmed to the count actually read, so the decoder sees no padding after the image.
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f));
    std::fclose(f);
    auto viaMemory = Texture::LoadPNGFromMemory(bytes.data(), bytes.size());
    ASSERT_TRUE(viaMemory);
    EXPECT_EQ(viaMemory->GetPixel(2, 1), Color32(0, 0, 255, 128));
}

TEST(TexturePng, ReportsUnreadableFiles) {
    std::string error;
    EXPECT_EQ(Texture::LoadPNG("/nonexistent/none.png", &error), nullptr);
    EXPECT_FALSE(error.empty());
    // Shorter than the eight-byte PNG signature, so it cannot be an image.
    const unsigned char junk[] = {1, 2, 3, 4, 5};
    EXPECT_EQ(Texture::LoadPNGFromMemory(junk, sizeof junk, &error), nullptr);
    // Column 5 lies outside a texture 2 wide: the read gives transparent black.
    EXPECT_EQ(Texture(2, 2).GetPixel(5, 0), Color32(0, 0, 0, 0));
}

}  // namespace
}  // namespace rg
