/*
 * Checks that animation clips, controllers and component fields arrive correctly from JSON, and
 * that a curve can drive a renderer's colour. The fixture writes a small content tree, points
 * Resources at it and registers the loaders, after which tests load by path without the file
 * suffix. ReadFields passes JSON values through the type registry into a component. The colour
 * test needs no files and builds its clip in code.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/FieldContext.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/anim/Animation.h"
#include "engine/render/anim/AnimationTypes.h"
#include "engine/render/anim/Animator.h"
#include "engine/render/anim/RendererProperties.h"
#include "tests/engine/render/anim/AnimTestUtil.h"

namespace rg::test {

namespace {

namespace fs = std::filesystem;

// A content root in a temporary folder holding a few clip and controller
// files; restores the default roots afterwards.
struct ContentFixture : ::testing::Test {
    // The process id keeps test processes running at the same time out of each other's folders.
    fs::path root = fs::temp_directory_path() / ("rg_anim_content_" + std::to_string(::getpid()));

    void SetUp() override {
        // Clears what an aborted run with the same process id may have left.
        fs::remove_all(root);
        Write("UI/Anim/RedTip.anim.json", R"({"curves": [
            {"path": "Vignette", "property": "_Color.a", "keys": [[0, 0], [0.25, 1], [0.5, 0]]}]})");
        Write(
            "UI/Anim/RedTipLoop.anim.json",
            R"({"wrapMode": "Loop", "curves": [{"property": "localScale.x", "keys": [[0, 1], [1, 2]]}]})");
        Write(
            "Gun/Anim/Shot.anim.json",
            R"({"curves": [{"property": "localPosition.z", "keys": [[0, 0], [0.1, -0.2], [0.2, 0]]}]})");
        Write("Gun/Anim/Gun1.controller.json", R"({
            "parameters": [{"name": "HuanSpeed", "default": 1}],
            "states": [{"name": "Idle"},
                       {"name": "GunShot", "clip": "Gun/Anim/Shot",
                        "transitions": [{"to": "Idle", "exitTime": 1}]}]})");
        // The clip named here is not written anywhere, so loading this controller must fail on its
        // reference and not on its own syntax.
        Write("Gun/Anim/Broken.controller.json",
              R"({"states": [{"name": "A", "clip": "Gun/Anim/Missing"}]})");
        Write("Gun/Anim/Bad.anim.json", R"({"wrapMode": "Sometimes"})");
        Resources::SetContentRoots({root});
        // Emptied after the roots change, so an asset cached from another root cannot answer for a
        // path in this one.
        Resources::ClearCache();
        RegisterAnimationLoaders();
    }
    void TearDown() override {
        // Drops the assets of the temporary tree before the default roots return, so later tests
        // do not meet them.
        Resources::ClearCache();
        Resources::SetContentRoots(Resources::DefaultContentRoots());
        fs::remove_all(root);
    }
    void Write(const std::string& path, const std::string& text) {
        // An output stream does not create folders, so the parents must exist first.
        fs::create_directories((root / path).parent_path());
        std::ofstream(root / path) << text;
    }
};

// Reads `fields` into `component` through the registry, as the content
// loader does for one component of a template.
void ReadFields(TypeRegistry& reg, Component& component, const nlohmann::json& fields) {
    // The ASSERT macros need a function returning void, and a failing one leaves only this helper,
    // not the test that called it.
    const TypeInfo* info = reg.Find(component);
    ASSERT_NE(info, nullptr);
    ReadContext ctx(reg, "test.json");
    for (const auto& [name, value] : fields.items()) {
        const FieldInfo* f = info->FindField(name);
        ASSERT_NE(f, nullptr) << name;
        f->read(info->fromComponent(&component), value, ctx);
    }
}

}  // namespace

TEST_F(ContentFixture, ClipsAndControllersLoadByResourcePath) {
    const auto clip = Resources::Load<AnimationClip>("UI/Anim/RedTip");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name, "RedTip");  // named after its file
    EXPECT_FLOAT_EQ(clip->Length(), 0.5f);
    // RedTip and RedTipLoop are the two clips written to this folder.
    EXPECT_EQ(Resources::LoadAll<AnimationClip>("UI/Anim").size(), 2u);

    const auto controller = Resources::Load<AnimatorController>("Gun/Anim/Gun1");
    ASSERT_NE(controller, nullptr);
    ASSERT_EQ(controller->states.size(), 2u);
    // The state's clip is the cached asset, not a second copy.
    EXPECT_EQ(controller->states[1].clip, Resources::Load<AnimationClip>("Gun/Anim/Shot"));
}

TEST_F(ContentFixture, BrokenFilesFailWithTheFileAndTheField) {
    std::string error;
    EXPECT_EQ(Resources::Load<AnimationClip>("Gun/Anim/Bad", &error), nullptr);
    EXPECT_NE(error.find("Bad.anim.json"), std::string::npos) << error;
    EXPECT_NE(error.find("wrapMode"), std::string::npos) << error;
    // Emptied so that the checks below cannot pass on the text of the first failure.
    error.clear();
    EXPECT_EQ(Resources::Load<AnimatorController>("Gun/Anim/Broken", &error), nullptr);
    EXPECT_NE(error.find("Gun/Anim/Missing"), std::string::npos) << error;
    // The message has to name the field in the controller as well as the clip that is missing.
    EXPECT_NE(error.find("states[0].clip"), std::string::npos) << error;
}

TEST_F(ContentFixture, AuthoredFieldsReachTheComponents) {
    TypeRegistry reg;
    RegisterAnimationTypes(reg);
    Engine engine;
    GameObject* hud = CreateObject("Hud");
    auto* anim = hud->AddComponent<Animation>();
    ReadFields(reg, *anim, nlohmann::json::parse(R"({"clip": "UI/Anim/RedTip",
                   "clips": ["UI/Anim/RedTip", "UI/Anim/RedTipLoop"],
                   "playAutomatically": false, "useUnscaledTime": true, "speed": 2})"));
    EXPECT_FALSE(anim->playAutomatically);
    EXPECT_TRUE(anim->useUnscaledTime);
    EXPECT_FLOAT_EQ(anim->speed, 2);
    ASSERT_EQ(anim->clips.size(), 2u);
    // The clip is found by its name, which comes from its file, and not by the resource path in
    // the list.
    EXPECT_TRUE(anim->Play("RedTipLoop"));

    auto* animator = CreateObject("Gun")->AddComponent<Animator>();
    ReadFields(reg, *animator, nlohmann::json::parse(R"({"controller": "Gun/Anim/Gun1"})"));
    animator->Play("GunShot", 0, 0.5f);
    // The start of 0.5 is a fraction of the clip: half of 0.2 seconds is 0.1, where the key holds
    // -0.2. No step follows, so Play itself must apply the pose.
    EXPECT_NEAR(animator->gameObject().transform().localPosition().z, -0.2f, 1e-5f);
}

TEST(RendererColorProperty, AnimatesTheBlockNotTheSharedMaterial) {
    RegisterRendererAnimatedProperties();
    Engine engine;
    GameObject* tip = CreateObject("RedTip");
    // The curve's path is relative to the object with the Animation, so the renderer's object has
    // to be its child under this name.
    GameObject* vignette = CreateObject("Vignette", &tip->transform());
    auto shared = Material::Create("transparent", Color(1, 0.2f, 0.2f, 1));
    auto* renderer = vignette->AddComponent<MeshRenderer>(shared);
    GameObject* other = CreateObject("Other");
    auto* untouched = other->AddComponent<MeshRenderer>(shared);

    auto clip = std::make_shared<AnimationClip>();
    clip->name = "RedTip";
    clip->SetCurve("Vignette", "_Color.a", AnimationCurve{{0, 0}, {0.25f, 1}, {0.5f, 0}});
    auto* anim = tip->AddComponent<Animation>();
    anim->AddClip(clip);
    anim->Play("RedTip");
    // 0.125 seconds is halfway between alpha 0 at time 0 and alpha 1 at 0.25.
    anim->Step(0.125f);
    const Color c = renderer->EffectiveColor();
    EXPECT_NEAR(c.a, 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(c.r, 1);  // unanimated channels come from the material
    EXPECT_FLOAT_EQ(c.g, 0.2f);
    // Both renderers use this material, so writing the animated alpha into it would also fade the
    // second one.
    EXPECT_FLOAT_EQ(shared->color().a, 1);
    EXPECT_FLOAT_EQ(untouched->EffectiveColor().a, 1);
    // The total of 1.125 seconds is well past the clip's end at 0.5.
    anim->Step(1);
    EXPECT_FLOAT_EQ(renderer->EffectiveColor().a, 0);  // once: ends on its last key
}

}  // namespace rg::test
