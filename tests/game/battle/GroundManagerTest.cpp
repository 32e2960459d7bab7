// The road: its layout from the segment templates, recycling on the car's
// marker contacts, the per-look light and sky, and a look without segments.
#include <algorithm>
#include <set>

#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "game/battle/player/GroundInfo.h"
#include "tests/game/battle/RoadFixture.h"

namespace rg::game::test {
namespace {

using Road = RoadBattle;
constexpr float kLength = 20;

// Returns the z positions in list order, oldest segment first. Each handle is dereferenced
// unchecked, so do not call this while a destroyed segment is still listed.
std::vector<float> SegmentZ(const GroundManager& g) {
    std::vector<float> z;
    for (const Ref<GroundInfo>& info : g.groundInfos) z.push_back(info->transform().position().z);
    return z;
}

TEST_F(Road, LaysTwoCopiesOfEachTemplateInIndexOrderOneLengthApartTowardMinusZ) {
    WriteThreeSegmentRoad(kLength, 4.5f);
    BuildBattle(2, {0, 0, 2 * kLength});
    Frames(1);
    ASSERT_EQ(ground->groundInfos.size(), 6u);
    // The names run against the alphabet, so a layout sorted by name instead of by groundIndex
    // would fail.
    const char* names[] = {"C_First", "B_Middle", "A_Last"};
    for (size_t i = 0; i < 6; ++i) {
        const GroundInfo* info = ground->groundInfos[i].get();
        EXPECT_EQ(info->gameObject().name(), names[i % 3]) << i;
        EXPECT_EQ(info->groundIndex, int(i % 3));
        // With a length of 20 the six segments stand at z = 120, 100, 80, 60, 40 and 20, so the
        // front of the list is the first to be recycled.
        EXPECT_EQ(info->transform().position(), Vec3(0, 0, kLength * float(6 - i))) << i;
        EXPECT_EQ(info->transform().parent(), &ground->transform());
    }
    EXPECT_FLOAT_EQ(ground->moveWidth, 4.5f);
    EXPECT_FLOAT_EQ(gameCon->MoveWidth(), 4.5f);
}

TEST_F(Road, EachTriggerMovesTheOldestSegmentInFrontOfTheNewest) {
    WriteThreeSegmentRoad(kLength);
    BuildBattle(2, {0, 0, 2 * kLength});
    Frames(1);
    // Seven triggers for six segments: the last one moves a segment that has already been recycled
    // once, so the wrap of the rotation is covered too.
    for (int t = 1; t <= 7; ++t) {
        // The oldest segment and the newest position are read before the post, because the trigger
        // reorders the list.
        const GroundInfo* oldest = ground->groundInfos.front().get();
        const float newestZ = ground->groundInfos.back()->transform().position().z;
        std::vector<float> before = SegmentZ(*ground);
        Post(GameConfig::M_CAR_GROUND_TRIGGER);
        ASSERT_EQ(ground->groundInfos.size(), 6u);
        EXPECT_EQ(ground->groundInfos.back(), oldest) << t;
        EXPECT_FLOAT_EQ(oldest->transform().position().z, newestZ - kLength) << t;
        // The other five keep their places; the road stays one length apart.
        std::vector<float> after = SegmentZ(*ground);
        // The old list without its head must equal the new list without its tail. The first
        // trigger turns 120, 100, 80, 60, 40, 20 into 100, 80, 60, 40, 20, 0.
        EXPECT_TRUE(std::equal(after.begin(), after.end() - 1, before.begin() + 1)) << t;
        for (size_t i = 1; i < after.size(); ++i) EXPECT_FLOAT_EQ(after[i - 1] - after[i], kLength);
    }
}

TEST_F(Road, ASegmentDestroyedUnderTheRoadLeavesTheRotation) {
    WriteThreeSegmentRoad(kLength);
    BuildBattle(2, {0, 0, 2 * kLength});
    Frames(1);
    ASSERT_EQ(ground->groundInfos.size(), 6u);
    engine->Destroy(&ground->groundInfos[2]->gameObject());
    Frames(1);
    // The destroyed segment keeps its slot as an empty handle for now. The next trigger drops it,
    // which takes the list from six entries to five.
    EXPECT_FALSE(ground->groundInfos[2]);

    const GroundInfo* oldest = ground->groundInfos.front().get();
    const float newestZ = ground->groundInfos.back()->transform().position().z;
    Post(GameConfig::M_CAR_GROUND_TRIGGER);
    ASSERT_EQ(ground->groundInfos.size(), 5u);
    EXPECT_EQ(ground->groundInfos.back(), oldest);
    // The new place is measured from the newest segment, here 20 - 20 = 0, so the gap left in the
    // middle has no effect on it.
    EXPECT_FLOAT_EQ(oldest->transform().position().z, newestZ - kLength);
}

// The car driving down the road moves one segment per marker it enters; a
// body that is not the player's car passing the same markers moves none.
class RoadMarkers : public Road, public ::testing::WithParamInterface<bool> {};

TEST_P(RoadMarkers, DrivingThroughMarkersRecyclesOnlyForThePlayersCar) {
    const bool player = GetParam();
    WriteThreeSegmentRoad(kLength);
    BuildBattle(1, {0, 0, 2 * kLength});
    // Only the tag changes here, so the tag alone must decide whether a contact recycles a
    // segment.
    if (!player) carObj->SetTag("Untagged");
    Frames(1);
    int moves = 0;
    std::vector<float> last = SegmentZ(*ground);
    for (int f = 0; f < 300; ++f) {  // 6 s at 10 units/s: three markers
        Frames(1);
        std::vector<float> now = SegmentZ(*ground);
        // Recycling shifts the list indices, so the positions are compared as sorted sets. A
        // segment that stays put keeps exactly the same z, and one that moves takes its old z out,
        // so the difference holds one value per move.
        std::multiset<float> a(last.begin(), last.end()), b(now.begin(), now.end());
        std::vector<float> gone;
        std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(gone));
        EXPECT_LE(gone.size(), 1u) << "frame " << f;
        moves += int(gone.size());
        last = now;
        // Road always lies under and ahead of the car.
        const float carZ = carObj->transform().position().z;
        // The lowest z belongs to the newest segment, and half a length below it is the far edge
        // of the road. That edge must lie more than 2 units ahead of the car, which drives toward
        // -z.
        EXPECT_LT(*std::min_element(now.begin(), now.end()) - kLength / 2, carZ - 2);
        if (!player) break;
    }
    if (player) {
        EXPECT_EQ(moves, 3);
    } else {
        // One frame already ran in the loop, so 299 more match the 300 of the player's run. The
        // list saved after that first frame must still hold.
        Frames(299);
        EXPECT_EQ(SegmentZ(*ground), last);
    }
}

INSTANTIATE_TEST_SUITE_P(Driver, RoadMarkers, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "PlayersCar" : "AnotherBody");
                         });

TEST_F(Road, EveryLookSetsItsOwnLightColourIntensitySkyAndAmbient) {
    const Color colours[] = {
        {0.9f, 0.8f, 0.7f, 1}, {0.2f, 0.3f, 0.9f, 1}, {0.5f, 0.9f, 0.5f, 1}, {0.7f, 0.2f, 0.8f, 1}};
    std::set<int> seen;
    // The look depends on the engine's random seed, so the battle is rebuilt under successive
    // seeds until four different looks have appeared. Forty seeds are the limit, and the count at
    // the end fails if one is still absent.
    for (uint64_t seed = 1; seed <= 40 && seen.size() < 4; ++seed) {
        // Each seed needs a fresh engine, so the fixture is taken down and set up again by hand.
        // The last SetUp is left for the framework's own TearDown.
        TearDown();
        SetUp();
        engine->random().Seed(seed);
        WriteThreeSegmentRoad(kLength);
        BuildBattle(2);
        auto* light = engine->CreateObject("Sun")->AddComponent<Light>();
        auto* settings = engine->CreateObject("Look")->AddComponent<RenderSettings>();
        // The light and the per-look lists are filled in before the first frame runs, because the
        // scene must carry the look's values right after it.
        ground->sceneLight = light;
        std::vector<std::shared_ptr<Material>> skies;
        for (int i = 0; i < 4; ++i) {
            ground->sceneLightColor.push_back(colours[i]);
            ground->lightQiangdu.push_back(1.0f + 0.25f * float(i));
            skies.push_back(Material::Create("sky", colours[i]));
        }
        ground->skyBoxs = skies;
        Frames(1);
        const int look = ground->look();
        ASSERT_GE(look, 1);
        ASSERT_LE(look, 4);
        seen.insert(look);
        // Looks count from 1 and the lists from 0. Look 3 takes entry 2, whose intensity is 1 +
        // 0.25 * 2 = 1.5.
        const size_t i = size_t(look - 1);
        EXPECT_EQ(light->color, colours[i]);
        EXPECT_FLOAT_EQ(light->intensity, 1.0f + 0.25f * float(i));
        EXPECT_EQ(settings->skybox, skies[i]);
        EXPECT_EQ(settings->ambientLight, colours[i]);
    }
    EXPECT_EQ(seen.size(), 4u) << "all four looks come up";
}

TEST_F(Road, ALookWithoutSegmentsBuildsNoRoadAndRecyclesNothing) {
    BuildBattle(2, {0, 0, 0}, 0.0f);
    Frames(1);
    EXPECT_TRUE(ground->groundInfos.empty());
    EXPECT_FLOAT_EQ(ground->moveWidth, 0);
    // An empty rotation has no oldest segment to move, so the trigger must leave the list as it
    // is.
    Post(GameConfig::M_CAR_GROUND_TRIGGER);
    EXPECT_TRUE(ground->groundInfos.empty());
    EXPECT_TRUE(logs.Contains("no road segment templates under Ground/Scene"));
}

}  // namespace
}  // namespace rg::game::test
