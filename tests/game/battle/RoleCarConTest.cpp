// The player's car: weaving, rams and missiles, the life messages, the one
// continue and its invulnerability, and the freeze at the end of the level.
#include <cmath>

#include "game/uikit/ActionShake.h"
#include "tests/game/battle/RoadFixture.h"
#include "tests/support/CaseNames.h"

namespace rg::game::test {
namespace {

using Car = RoadBattle;

TEST_F(Car, WeavesFromSideToSideLandingInTheOuterFifthAndHoldsEachLaneBriefly) {
    BuildBattle(2);
    const float w = kRoadHalfWidth;
    std::vector<float> xs;
    for (int i = 0; i < 1000; ++i) {  // 20 s
        Frames(1);
        xs.push_back(carObj->transform().position().x);
        EXPECT_NEAR(carObj->transform().position().z, -10 * kStep * float(i + 1), 0.01f) << i;
        ASSERT_LE(std::fabs(xs.back()), w + 1e-4f) << "frame " << i;
    }
    // Split the run into holds (x unchanged between frames).
    struct Hold {
        float x;
        int frames;
    };
    std::vector<Hold> holds;
    for (size_t i = 1; i < xs.size(); ++i) {
        if (xs[i] == xs[i - 1]) {
            if (!holds.empty() && holds.back().x == xs[i] && i >= 2 && xs[i - 2] == xs[i]) {
                ++holds.back().frames;
            } else {
                holds.push_back({xs[i], 1});
            }
        } else {
            // While moving the car goes at speedX; the step that reaches the
            // lane adds the snap onto it.
            EXPECT_LE(std::fabs(xs[i] - xs[i - 1]), 2 * 4 * kStep + 1e-4f) << i;
        }
    }
    ASSERT_GE(holds.size(), 5u);
    EXPECT_FLOAT_EQ(holds[0].x, w) << "the first leg drives to +MoveWidth";
    for (size_t h = 0; h + 1 < holds.size(); ++h) {  // the last hold may be cut short
        const float ax = std::fabs(holds[h].x);
        EXPECT_GE(ax, 0.8f * w - 1e-4f) << h;
        EXPECT_LE(ax, w + 1e-4f) << h;
        if (h > 0) {
            EXPECT_NE(holds[h].x > 0, holds[h - 1].x > 0) << "weave " << h << " crosses";
        }
        // 0.2 to 0.5 s, counted down per step until below zero.
        const float held = float(holds[h].frames + 1) * kStep;
        EXPECT_GE(held, 0.2f - 1e-4f) << h;
        EXPECT_LE(held, 0.5f + 2 * kStep) << h;
    }
}

TEST_F(Car, OnTheTutorialLevelItOnlyDrivesStraightOn) {
    BuildBattle(1, {1.5f, 0, 0});
    Seconds(10);
    EXPECT_TRUE(roleCar->isTeaching);
    EXPECT_FLOAT_EQ(carObj->transform().position().x, 1.5f);
    EXPECT_NEAR(carObj->transform().position().z, -100, 0.05f);
}

struct LaneCase {
    const char* what;
    float x;
    bool toPositive;
};

class CarNextLane : public Car, public ::testing::WithParamInterface<LaneCase> {};

TEST_P(CarNextLane, IsOnTheOtherSideAndZeroCountsAsTheLeftSide) {
    const LaneCase& c = GetParam();
    BuildBattle(2, {c.x, 0, 0});
    Time::SetTimeScale(0);
    Frames(1);  // the car starts, no physics step
    Time::SetTimeScale(1);
    roleCar->isMoveX = false;
    roleCar->pauseXTime = 0.001f;
    Frames(1);
    EXPECT_TRUE(roleCar->isMoveX);
    const float w = kRoadHalfWidth;
    if (c.toPositive) {
        EXPECT_GE(roleCar->targetPosX, 0.8f * w);
        EXPECT_LE(roleCar->targetPosX, w);
        EXPECT_GT(roleCar->speedX, 0);
    } else {
        EXPECT_LE(roleCar->targetPosX, -0.8f * w);
        EXPECT_GE(roleCar->targetPosX, -w);
        EXPECT_LT(roleCar->speedX, 0);
    }
    EXPECT_FLOAT_EQ(carObj->transform().position().x, c.x) << "the choosing step holds x";
}

INSTANTIATE_TEST_SUITE_P(FromX, CarNextLane,
                         ::testing::Values(LaneCase{"zero", 0.0f, true},
                                           LaneCase{"left", -3.0f, true},
                                           LaneCase{"just right of zero", 0.01f, false},
                                           LaneCase{"right", 4.0f, false}),
                         rg::test::NameByWhat());

// A ram stops the weave where the car is for 0.2 to 1.0 s; it costs a life
// point unless the car is protected after a continue.
class CarRam : public Car, public ::testing::WithParamInterface<bool> {};

TEST_P(CarRam, StopsTheWeaveForAMomentAndCostsLifeUnlessProtected) {
    const bool protectedCar = GetParam();
    BuildBattle(2);
    Watch({GameConfig::M_UI_UPDATE_BLOODPECENT});
    Seconds(0.5f);
    if (protectedCar) Post(GameConfig::M_GAME_CONTINUE, false);
    posts.clear();
    ASSERT_TRUE(roleCar->isMoveX) << "mid-weave";
    const float x = carObj->transform().position().x;
    Post(GameConfig::M_ENEMY_COL_ROLE);
    int held = 0;
    while (held < 100) {
        Frames(1);
        if (carObj->transform().position().x != x) break;
        ++held;
    }
    const float seconds = float(held) * kStep;
    EXPECT_GE(seconds, 0.2f - 1e-4f);
    EXPECT_LE(seconds, 1.0f + 2 * kStep);
    if (protectedCar) {
        EXPECT_EQ(roleCar->curBlood, 10);
        EXPECT_TRUE(posts.empty());
    } else {
        EXPECT_EQ(roleCar->curBlood, 9);
        ASSERT_EQ(posts.size(), 1u);
        EXPECT_FLOAT_EQ(posts[0].AsFloat(), 0.9f);
    }
}

INSTANTIATE_TEST_SUITE_P(Car, CarRam, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Protected" : "Unprotected");
                         });

// Ten hits (rams and missiles alike) empty the life; the tenth offers the
// continue when a video is ready, else ends the level, and the life update
// follows either message.
struct TenHitsCase {
    const char* what;
    bool videoLoaded;
    const char* endMessage;
};
class CarTenHits : public Car, public ::testing::WithParamInterface<TenHitsCase> {};

TEST_P(CarTenHits, EndInTheContinueOfferOrGameOverThenTheEmptyLifeBar) {
    const TenHitsCase& c = GetParam();
    BuildBattle(2);
    Frames(1);
    SetVideoLoaded(c.videoLoaded);
    Watch({GameConfig::M_UI_UPDATE_BLOODPECENT, GameConfig::M_UI_CONTINUE,
           GameConfig::M_UI_GAME_OVER});
    for (int hit = 1; hit <= 9; ++hit) {
        Post(hit % 2 ? GameConfig::M_ENEMY_COL_ROLE : GameConfig::M_DAMAGE_BY_MISSLE);
        ASSERT_EQ(posts.size(), size_t(hit));
        EXPECT_NEAR(posts.back().AsFloat(), float(10 - hit) / 10.0f, 1e-6f);
    }
    posts.clear();
    Post(GameConfig::M_DAMAGE_BY_MISSLE);
    ASSERT_EQ(posts.size(), 2u);
    EXPECT_EQ(posts[0].name, c.endMessage);
    EXPECT_FALSE(posts[0].AsBool());
    EXPECT_EQ(posts[1].name, GameConfig::M_UI_UPDATE_BLOODPECENT);
    EXPECT_FLOAT_EQ(posts[1].AsFloat(), 0.0f);
    EXPECT_EQ(roleCar->isContinue, !c.videoLoaded) << "the offer is spent once made";
    EXPECT_EQ(roleCar->isGameOver, !c.videoLoaded);

    // Nothing more is taken: life is empty (offer pending) or the level is over.
    posts.clear();
    Post(GameConfig::M_ENEMY_COL_ROLE);
    Post(GameConfig::M_DAMAGE_BY_MISSLE);
    EXPECT_TRUE(posts.empty());
    EXPECT_EQ(roleCar->curBlood, 0);
}

INSTANTIATE_TEST_SUITE_P(Video, CarTenHits,
                         ::testing::Values(TenHitsCase{"loaded", true, GameConfig::M_UI_CONTINUE},
                                           TenHitsCase{"not loaded", false,
                                                       GameConfig::M_UI_GAME_OVER}),
                         rg::test::NameByWhat());

TEST_F(Car, AHitLargerThanTheLifeLeftReportsZeroNotANegativeFraction) {
    BuildBattle(2);
    Frames(1);
    Watch({GameConfig::M_UI_UPDATE_BLOODPECENT});
    roleCar->Damage(8);
    roleCar->Damage(3);
    ASSERT_EQ(posts.size(), 2u);
    EXPECT_FLOAT_EQ(posts[1].AsFloat(), 0.0f);
    EXPECT_EQ(roleCar->curBlood, 0);
}

TEST_F(Car, ContinueRefillsLifeProtectsForTenGameSecondsAndIsNeverOfferedAgain) {
    BuildBattle(2);
    Frames(1);
    SetVideoLoaded(true);
    Watch({GameConfig::M_UI_UPDATE_BLOODPECENT, GameConfig::M_UI_CONTINUE,
           GameConfig::M_UI_GAME_OVER, GameConfig::M_END_NO_DAMAGE});
    for (int i = 0; i < 10; ++i) Post(GameConfig::M_ENEMY_COL_ROLE);
    ASSERT_EQ(CountOf(GameConfig::M_UI_CONTINUE), 1);

    // The HUD pauses while the offer shows; the reward arrives after the video.
    Time::SetTimeScale(0);
    Frames(50);
    Time::SetTimeScale(1);
    posts.clear();
    Post(GameConfig::M_GAME_CONTINUE, false);
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_FLOAT_EQ(posts[0].AsFloat(), 1.0f);
    EXPECT_EQ(roleCar->curBlood, 10);

    posts.clear();
    Seconds(4);
    Post(GameConfig::M_ENEMY_COL_ROLE);
    Post(GameConfig::M_DAMAGE_BY_MISSLE);
    // A pause does not eat into the protection: it runs on game time.
    Time::SetTimeScale(0);
    Frames(400);
    Time::SetTimeScale(1);
    Seconds(5.9f);
    Post(GameConfig::M_DAMAGE_BY_MISSLE);
    EXPECT_TRUE(posts.empty()) << "hits within the 10 s change nothing";
    EXPECT_EQ(roleCar->curBlood, 10);
    Seconds(0.2f);
    EXPECT_EQ(CountOf(GameConfig::M_END_NO_DAMAGE), 1);
    Seconds(3);
    EXPECT_EQ(CountOf(GameConfig::M_END_NO_DAMAGE), 1) << "posted once";

    // The second wreck of the battle ends it although a video is ready.
    ASSERT_TRUE(services.ads->video.IsLoaded());
    posts.clear();
    for (int i = 0; i < 10; ++i) Post(GameConfig::M_DAMAGE_BY_MISSLE);
    EXPECT_EQ(CountOf(GameConfig::M_UI_CONTINUE), 0);
    ASSERT_EQ(CountOf(GameConfig::M_UI_GAME_OVER), 1);
    EXPECT_EQ(posts[posts.size() - 2].name, GameConfig::M_UI_GAME_OVER);
    EXPECT_FLOAT_EQ(posts.back().AsFloat(), 0.0f);
}

// The end of the level (won or lost) and the boss's last bullet freeze the
// car where it is, and no hit counts any more.
struct FreezeCase {
    const char* what;
    const char* message;
    std::any payload;
};
class CarFreeze : public Car, public ::testing::WithParamInterface<FreezeCase> {};

TEST_P(CarFreeze, LevelEndAndLastBulletFreezeTheCar) {
    const FreezeCase& c = GetParam();
    BuildBattle(2);
    Seconds(1);
    Post(c.message, c.payload);
    Post(GameConfig::M_BOSS_LAST_BULLET_END);
    const Vec3 at = carObj->transform().position();
    Watch({GameConfig::M_UI_UPDATE_BLOODPECENT});
    Seconds(2);
    Post(GameConfig::M_ENEMY_COL_ROLE);
    Post(GameConfig::M_DAMAGE_BY_MISSLE);
    EXPECT_EQ(carObj->transform().position(), at);
    EXPECT_EQ(body->constraints, RigidbodyConstraints::FreezeAll);
    EXPECT_TRUE(posts.empty());
    EXPECT_EQ(roleCar->curBlood, 10);
}

INSTANTIATE_TEST_SUITE_P(
    Message, CarFreeze,
    ::testing::Values(FreezeCase{"level won", GameConfig::M_UI_GAME_OVER, true},
                      FreezeCase{"level lost", GameConfig::M_UI_GAME_OVER, false},
                      FreezeCase{"boss's last bullet", GameConfig::M_BOSS_LAST_BULLET_BEGIN, {}}),
    rg::test::NameByWhat());

TEST_F(Car, StandsStillWhileTheGameIsPaused) {
    BuildBattle(2);
    Seconds(1);
    const Vec3 at = carObj->transform().position();
    Time::SetTimeScale(0);
    Frames(100);
    EXPECT_EQ(carObj->transform().position(), at);
    Time::SetTimeScale(1);
    Frames(1);
    EXPECT_NE(carObj->transform().position().z, at.z);
}

TEST_F(Car, CameraShakeStartsTheShakeAmongItsChildren) {
    BuildBattle(2);
    GameObject* view = engine->CreateObject("View", &carObj->transform());
    auto* shake = view->AddComponent<ActionShake>();
    Frames(1);
    ASSERT_EQ(roleCar->actionShake, shake);
    Post(GameConfig::M_CAMERA_SHAKE);
    EXPECT_TRUE(shake->isShaking());
}

TEST_F(Car, RoleManagerReportsTheCarsPositionAndSpeed) {
    BuildBattle(2, {1, 0, 3});
    Seconds(1);
    EXPECT_EQ(roleManager->roleCar, roleCar);
    EXPECT_EQ(roleManager->RolePosition(), carObj->transform().position());
    EXPECT_FLOAT_EQ(roleManager->RoleSpeed(), -10);
}

}  // namespace
}  // namespace rg::game::test
