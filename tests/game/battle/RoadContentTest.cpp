// The authored road, car and coin content: what the code relies on is there
// (tags, layers, markers, per-look arrays, references), so a content slip
// shows up here rather than as a silent road or a car that is never hit.
#include <set>

#include "engine/assets/Instantiate.h"
#include "engine/assets/Template.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/anim/AnimationTypes.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle/player/CoinsCon.h"
#include "game/battle/player/GlodTip.h"
#include "game/battle/player/GlodTipItem.h"
#include "game/battle/player/GroundInfo.h"
#include "game/battle/player/GroundTrigger.h"
#include "game/uikit/ActionMove.h"
#include "tests/game/battle/ContentRoad.h"
#include "tests/game/battle/RoadFixture.h"

namespace rg::game::test {
namespace {

// Swaps the base fixture's temporary content folder for the default content roots. The base set-up
// has to run first: it creates the engine and points the roots at that folder, which would undo
// the change if it came later.
class RoadContent : public RoadBattle {
  protected:
    void SetUp() override {
        RoadBattle::SetUp();
        // The base set-up does not make these three calls; its hand-written segments use no
        // animation or UI parts.
        RegisterAnimationTypes(TypeRegistry::Global());
        RegisterAnimationLoaders();
        ui::RegisterUILoaders();
        // Clearing the cache keeps anything loaded under the previous roots from answering for a
        // path in the new ones.
        Resources::ClearCache();
        Resources::SetContentRoots(Resources::DefaultContentRoots());
    }
};

TEST_F(RoadContent, EveryLookHasThreeOrMoreSegmentsWithGroundAndOneMarker) {
    for (int look = 1; look <= 4; ++look) {
        SCOPED_TRACE(look);
        auto templates = Template::LoadAllWith<GroundInfo>("Ground/Scene" + std::to_string(look));
        ASSERT_GE(templates.size(), 3u);
        std::set<int> indices;
        for (const auto& t : templates) {
            SCOPED_TRACE(t->resourcePath());
            GameObject* seg = Instantiate(t);
            ASSERT_TRUE(seg);
            const GroundInfo* info = seg->GetComponent<GroundInfo>();
            indices.insert(info->groundIndex);
            EXPECT_GT(info->groundLength, 10);
            EXPECT_GT(info->groundWidth, 2);
            // One marker, a trigger off the shot layers.
            auto markers = seg->GetComponentsInChildren<GroundTrigger>(true);
            ASSERT_EQ(markers.size(), 1u);
            auto* markerBox = markers[0]->GetComponent<BoxCollider>();
            ASSERT_TRUE(markerBox);
            EXPECT_TRUE(markerBox->isTrigger);
            EXPECT_EQ(markers[0]->gameObject().layer(), 0);
            // groundWidth is measured from the middle of the road to one side, hence the doubling:
            // a value of 4.5 asks for a marker at least 11 wide.
            EXPECT_GE(markerBox->size.x, 2 * info->groundWidth + 2) << "spans the lanes";
            // A solid "Ground" collider on the Ground layer under the road.
            bool ground = false;
            for (BoxCollider* c : seg->GetComponentsInChildren<BoxCollider>(true)) {
                // The marker's own box is a trigger, and skipping it keeps it from passing as road
                // surface.
                if (c->isTrigger) continue;
                // One and the same collider has to meet all three conditions. Covering the full
                // groundLength leaves no gap before the next segment, which lies one length
                // further on; the 1e-3 absorbs float rounding.
                ground = ground || (c->gameObject().CompareTag("Ground") &&
                                    c->gameObject().layer() == Layers::NameToLayer("Ground") &&
                                    c->size.z >= info->groundLength - 1e-3f);
            }
            EXPECT_TRUE(ground);
            EXPECT_GT(seg->GetComponentsInChildren<MeshRenderer>().size(), 20u)
                << "surface, marks, props";
            // Removed at once, so that segments already checked do not pile up in the engine.
            engine->DestroyImmediate(seg);
        }
        // Indices 0..S-1 without gaps, so the segments lie one length apart.
        EXPECT_EQ(int(indices.size()), int(templates.size()));
        EXPECT_EQ(*indices.begin(), 0);
        EXPECT_EQ(*indices.rbegin(), int(templates.size()) - 1);
    }
}

class RoadContentSeed : public RoadContent, public ::testing::WithParamInterface<uint64_t> {};

TEST_P(RoadContentSeed, TheRoadBringsALookPerSegmentFolderAndLaysItsRoad) {
    const uint64_t seed = GetParam();
    // Replaces the base fixture's fixed seed before the road exists, so that the random look
    // follows the test parameter.
    engine->random().Seed(seed);
    GameObject* road = Instantiate(Resources::Load<Template>("Road/Road"));
    ASSERT_TRUE(road);
    auto* g = road->GetComponent<GroundManager>();
    ASSERT_TRUE(g->sceneLight);
    // These arrays hold one entry per look, and a missing entry would leave a look without its
    // light or sky.
    ASSERT_EQ(g->lightQiangdu.size(), 4u);
    ASSERT_EQ(g->sceneLightColor.size(), 4u);
    ASSERT_EQ(g->skyBoxs.size(), 4u);
    for (const auto& s : g->skyBoxs) {
        ASSERT_TRUE(s);
        EXPECT_EQ(s->kind(), ShaderKind::Sky);
    }
    // The manager gets its first frame here; the laid segments, the width and the chosen look are
    // read after it.
    Frames(1);
    EXPECT_EQ(g->groundInfos.size(), 6u);
    EXPECT_FLOAT_EQ(g->moveWidth, 4.5f);
    // look() counts from 1 and the arrays from 0, so look 3 takes entry 2.
    EXPECT_EQ(g->sceneLight->color, g->sceneLightColor[size_t(g->look() - 1)]);
    EXPECT_EQ(RenderSettings::Current()->skybox, g->skyBoxs[size_t(g->look() - 1)]);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RoadContentSeed,
                         ::testing::Values(uint64_t{1}, uint64_t{2}, uint64_t{3}, uint64_t{5},
                                           uint64_t{8}),
                         [](const ::testing::TestParamInfo<uint64_t>& info) {
                             return "Seed" + std::to_string(info.param);
                         });

// Driving on the real road: wherever the car starts on it (short of the
// farthest segment, which is the first to be moved ahead), there is ground
// under the car at every step, and the road moves once per segment driven.
class RoadContentStart : public RoadContent, public ::testing::WithParamInterface<float> {};

TEST_P(RoadContentStart, TheCarNeverRunsOutOfRoad) {
    const float startZ = GetParam();
    // Level 2 makes the car weave, whereas on level 1 it drives straight on, so the ground is
    // probed across the lanes as well as along the road. The level is set before the objects are
    // made, as in BuildBattle.
    GameData::Instance().Level(2);
    // Recording starts before the first frame, so a marker close to the start is counted too.
    Watch({GameConfig::M_CAR_GROUND_TRIGGER});
    const ContentRoad made = MakeContentRoad(*engine);
    GameObject* road = made.road;
    ASSERT_TRUE(road && made.role);
    RoleCarCon* car = made.car();
    car->transform().SetPosition({0, 0, startZ});
    // The segment length of the authored road, used for the expected count below; it has to change
    // along with the content.
    const float length = 30;
    const LayerMask ground = LayerMask::GetMask({"Ground"});
    for (int f = 0; f < 1500; ++f) {  // 30 s
        Frames(1);
        const Vec3 at = car->transform().position();
        // The ray starts 3 above the car and is 10 long, so it finds ground down to 7 below it.
        // The mask lets it hit the Ground layer alone, so the car's own collider cannot stand in
        // for road.
        ASSERT_TRUE(physics->Raycast(at + Vec3(0, 3, 0), {0, -1, 0}, 10, ground, nullptr))
            << "no road under the car at z " << at.z;
    }
    const float driven = startZ - car->transform().position().z;
    // The car drives toward -z, so the distance driven is start minus end. At 10 units a second,
    // for example, 30 s give 300 units and about 10 posts; the 1.5 allows for starting and
    // stopping partway along a segment.
    EXPECT_NEAR(float(CountOf(GameConfig::M_CAR_GROUND_TRIGGER)), driven / length, 1.5f);
}

INSTANTIATE_TEST_SUITE_P(StartZ, RoadContentStart, ::testing::Values(0.0f, 60.0f, 145.0f),
                         [](const ::testing::TestParamInfo<float>& info) {
                             // The cast drops the fraction, so two start values with the same
                             // whole part would get the same test name, which GoogleTest rejects.
                             return "Z" + std::to_string(int(info.param));
                         });

TEST_F(RoadContent, ThePlayersCarIsAKinematicPlayerWithAGunMount) {
    GameObject* role = Instantiate(Resources::Load<Template>("Player/Role"));
    ASSERT_TRUE(role);
    ASSERT_TRUE(role->GetComponent<RoleManager>());
    auto* car = role->GetComponentInChildren<RoleCarCon>();
    ASSERT_TRUE(car);
    GameObject& obj = car->gameObject();
    EXPECT_TRUE(obj.CompareTag("Player"));
    auto* rb = obj.GetComponent<Rigidbody>();
    ASSERT_TRUE(rb);
    // Kinematic and without gravity, the car goes where its script moves it and is not pushed by
    // contacts, while its solid collider can still be hit.
    EXPECT_TRUE(rb->isKinematic);
    EXPECT_FALSE(rb->useGravity);
    ASSERT_TRUE(obj.GetComponent<BoxCollider>());
    EXPECT_FALSE(obj.GetComponent<BoxCollider>()->isTrigger);
    EXPECT_LT(car->speedZ, 0) << "drives toward -z";
    EXPECT_GT(car->speedX, 0) << "the first leg goes to +MoveWidth";
    // With hits that cost one point each, ten of them wreck the car.
    EXPECT_EQ(car->initBlood, 10);
    EXPECT_TRUE(obj.transform().Find("GunPoint"));
    EXPECT_GT(obj.GetComponentsInChildren<MeshRenderer>().size(), 15u);
}

TEST_F(RoadContent, CoinTemplatesAreWiredToTheirParts) {
    GameObject* counter = Instantiate(Resources::Load<Template>("UI/Coins/CoinsCon"));
    ASSERT_TRUE(counter);
    auto* coins = counter->GetComponent<CoinsCon>();
    ASSERT_TRUE(coins);
    EXPECT_TRUE(coins->coinsText);
    EXPECT_TRUE(coins->coinsImage);
    EXPECT_TRUE(coins->coinScaleAni);
    EXPECT_TRUE(coins->tipCoinParent);
    ASSERT_TRUE(coins->tipCoinTemplate);
    // Looks at the template's prototype, so no coin has to be instantiated for this check.
    EXPECT_TRUE(coins->tipCoinTemplate->Prototype<ui::RectTransform>());

    GameObject* layer = Instantiate(Resources::Load<Template>("UI/Coins/GlodTip"));
    ASSERT_TRUE(layer);
    auto* tip = layer->GetComponent<GlodTip>();
    ASSERT_TRUE(tip && tip->glodTipTemplate);
    GameObject* item = Instantiate(tip->glodTipTemplate);
    auto* glod = item->GetComponent<GlodTipItem>();
    ASSERT_TRUE(glod);
    // The reference has to lead to the ActionMove on this very instance; one that still led to the
    // template would move the wrong object.
    EXPECT_EQ(glod->actionMove, item->GetComponent<ActionMove>());
    ASSERT_TRUE(glod->numberText);
}

}  // namespace
}  // namespace rg::game::test
