// The aiming operation: drags, the automatic sweep, the fire decision, the
// magazine, stock and reload, and the stock written back at the end.
#include <cmath>

#include "game/battle/player/RoleOperation.h"
#include "tests/game/battle/GunBattleFixture.h"
#include "tests/support/CaseNames.h"

namespace rg::game::test {
namespace {

class RoleOperationTest : public GunBattle {
  protected:
    // A battle with an enemy on the aim ray (unless `withEnemy` is false)
    // and the turret pivot; the sweep is off unless asked for.
    void Build(bool withEnemy = true, bool sweep = false) {
        BuildBattle(Vec3(0, 1, 0), [&] {
            if (withEnemy) enemy = AddEnemy(Vec3(0, 1, 20));
            GameObject* pivotObj = engine->CreateObject("Pivot");
            pivotObj->transform().SetPosition(Vec3(0, 1.9f, 0.3f));
            pivotObj->transform().SetLocalEulerAngles(Vec3(8, 0, 0));
            op = pivotObj->AddComponent<RoleOperation>();
            op->isAutoRotationX = sweep;
            reticle = engine->CreateObject("Reticle", &pivotObj->transform());
            op->miaozhunquan = reticle;
        });
        shots = Record(GameConfig::M_GUN_SHOT);
        reloads = Record(GameConfig::M_UI_CHANGE_DANJIA_BEGIN);
        noBullets = Record(GameConfig::M_SHOW_NOBULLETTIP);
        Frames(1);
    }
    void Load(int stock, int magazine, float interval, float reload = 0.5f) {
        GameData::Instance().SavaGunBullet(GameData::Instance().GunID(), stock);
        Post(GameConfig::M_UPDATE_HUANDAN_TIME, reload);
        Post(GameConfig::M_UPDATE_DANJIA_NUMBER, magazine);
        Post(GameConfig::M_UPDATE_SHEJI_TIME, interval);
    }
    void Press() { Post(GameConfig::M_OPERATION_ROTATION_BEGIN); }
    // Frames until `log` has grown by one (at most `limit`).
    void FramesUntil(const std::shared_ptr<PostLog>& log, int limit = 600) {
        const size_t before = log->count();
        for (int i = 0; i < limit && log->count() == before; ++i) Frames(1);
    }
    std::pair<int, int> Counter() const { return {op->curBullets, op->totalBullets}; }

    RoleOperation* op = nullptr;
    GameObject* enemy = nullptr;
    GameObject* reticle = nullptr;
    std::shared_ptr<PostLog> shots, reloads, noBullets;
};

TEST_F(RoleOperationTest, MagazineStockAndReloadRunDownToTheNoBulletTip) {
    Build();
    Load(25, 10, 0.05f, /*reload=*/0.5f);
    auto reloaded = Record(GameConfig::M_UI_CHANGE_DANJIA_END);
    // What the magazine holds right after each refill (this handler runs
    // after the operation's own).
    std::vector<std::pair<int, int>> refills;
    OrbEvents::Instance().AddAction(GameConfig::M_UI_CHANGE_DANJIA_END,
                                    PelAction::Free([&] { refills.push_back(Counter()); }));
    // The shots fired as the handlers of each shot read them: a shot ending
    // the battle is already counted on its end screen.
    std::vector<int> countedAtShot;
    OrbEvents::Instance().AddAction(GameConfig::M_GUN_SHOT, PelAction::Free([&] {
                                        countedAtShot.push_back(GameData::Instance().BulletUse());
                                    }));
    EXPECT_EQ(Counter(), std::make_pair(10, 15));
    EXPECT_EQ(BulletText(), "10/15");
    Press();

    FramesUntil(reloads);
    EXPECT_EQ(shots->count(), 10u);
    EXPECT_EQ(reloads->count(), 1u);
    EXPECT_EQ(BulletText(), "0/15");
    // The magazine is refilled only when the HUD's reload timer ends, and no
    // shot leaves while it runs.
    Frames(25);
    EXPECT_EQ(shots->count(), 10u);
    EXPECT_EQ(reloaded->count(), 0u);
    FramesUntil(reloaded);
    ASSERT_EQ(refills.size(), 1u);
    EXPECT_EQ(refills[0], std::make_pair(10, 5));
    EXPECT_EQ(BulletText(), "9/5") << "firing resumes in the same frame";

    FramesUntil(reloads);
    EXPECT_EQ(shots->count(), 20u);
    FramesUntil(reloaded);
    ASSERT_EQ(refills.size(), 2u);
    EXPECT_EQ(refills[1], std::make_pair(5, 0));

    FramesUntil(noBullets);
    EXPECT_EQ(shots->count(), 25u);
    EXPECT_EQ(reloads->count(), 2u) << "no reload is asked for with an empty stock";
    EXPECT_EQ(noBullets->count(), 1u);
    EXPECT_FALSE(op->isRotation) << "the player must lift and press again";
    EXPECT_EQ(GameData::Instance().BulletUse(), 25);
    ASSERT_EQ(countedAtShot.size(), 25u);
    for (size_t i = 0; i < countedAtShot.size(); ++i) EXPECT_EQ(countedAtShot[i], int(i) + 1);
    Frames(60);
    EXPECT_EQ(noBullets->count(), 1u);
}

struct MagazineCase {
    const char* what;
    int stock, magazine;  // fill from the store
    int shotsBefore;      // fired before the reload ends
    std::pair<int, int> filled, reloaded;
};

class MagazineFillTest : public RoleOperationTest,
                         public ::testing::WithParamInterface<MagazineCase> {};

TEST_P(MagazineFillTest, FillAndReloadTopUp) {
    const MagazineCase& c = GetParam();
    Build();
    Load(c.stock, c.magazine, 0.0f);
    EXPECT_EQ(Counter(), c.filled);
    EXPECT_EQ(BulletText(), std::to_string(c.filled.first) + "/" + std::to_string(c.filled.second));
    op->curBullets -= c.shotsBefore;
    Post(GameConfig::M_UI_CHANGE_DANJIA_END);
    EXPECT_EQ(Counter(), c.reloaded);
}

INSTANTIATE_TEST_SUITE_P(
    Stock, MagazineFillTest,
    ::testing::Values(MagazineCase{"more than a magazine", 25, 10, 0, {10, 15}, {10, 15}},
                      MagazineCase{"smaller than the magazine", 4, 10, 0, {4, 0}, {4, 0}},
                      MagazineCase{"empty", 0, 10, 0, {0, 0}, {0, 0}},
                      MagazineCase{
                          "a manual reload keeps what is left", 18, 10, 7, {10, 8}, {10, 1}},
                      MagazineCase{"cannot fill the magazine up", 12, 10, 7, {10, 2}, {5, 0}}),
    rg::test::NameByWhat());

struct FireRateCase {
    const char* what;
    float interval, frame;
    int frames, expectedShots;
};

class FireRateTest : public RoleOperationTest,
                     public ::testing::WithParamInterface<FireRateCase> {};

TEST_P(FireRateTest, AtMostOneShotPerFrameAndNoOvershootCarried) {
    const FireRateCase& c = GetParam();
    Build();
    Load(500, 200, c.interval);
    Press();
    FramesOf(c.frames, c.frame);
    EXPECT_EQ(int(shots->count()), c.expectedShots);
}

INSTANTIATE_TEST_SUITE_P(Interval, FireRateTest,
                         ::testing::Values(FireRateCase{"shorter than a frame: one per frame",
                                                        0.001f, 1.0f / 60, 30, 30},
                                           // Carrying the overshoot would give 16.
                                           FireRateCase{"each shot waits two frames", 0.025f, 0.02f,
                                                        20, 10},
                                           FireRateCase{"five frames a shot", 0.1f, 0.02f, 25, 5}),
                         rg::test::NameByWhat());

TEST_F(RoleOperationTest, FiresOnlyWhileTheAimRayRestsOnAnEnemy) {
    Build();
    Load(100, 30, 0.5f);
    enemy->transform().parent()->SetPosition(Vec3(6, 1, 20));  // off the ray
    Press();
    Frames(10);
    EXPECT_EQ(shots->count(), 0u);
    EXPECT_FALSE(op->isInShot);

    // The frame the ray lands on it, the first shot leaves.
    enemy->transform().parent()->SetPosition(Vec3(0, 1, 20));
    Frames(1);
    EXPECT_EQ(shots->count(), 1u);
    EXPECT_TRUE(op->isInShot);

    // An object on "EnemyCar" that is not tagged "Enemy" does not count.
    enemy->SetTag("Untagged");
    Frames(40);
    EXPECT_EQ(shots->count(), 1u);
    EXPECT_FALSE(op->isInShot);
}

struct ShotRequestCase {
    const char* what;
    bool lastBullet;  // the boss's last bullet switches automatic fire off
    size_t expectedShots;
};

class ShotRequestTest : public RoleOperationTest,
                        public ::testing::WithParamInterface<ShotRequestCase> {};

TEST_P(ShotRequestTest, HoldsOnlyWithoutAutomaticFire) {
    const ShotRequestCase& c = GetParam();
    Build(/*withEnemy=*/false);
    Load(100, 30, 10.0f);
    if (c.lastBullet) Post(GameConfig::M_BOSS_LAST_BULLET_BEGIN);
    Post(GameConfig::M_OPERATION_SHOT, true);  // finger up
    Frames(3);
    EXPECT_EQ(shots->count(), c.expectedShots);
    EXPECT_EQ(reticle->activeSelf(), !c.lastBullet);
}

INSTANTIATE_TEST_SUITE_P(Fire, ShotRequestTest,
                         ::testing::Values(ShotRequestCase{"automatic", false, 0},
                                           ShotRequestCase{"the boss's last bullet", true, 1}),
                         rg::test::NameByWhat());

TEST_F(RoleOperationTest, GameOverStopsEverything) {
    Build();
    Load(100, 30, 0.05f);
    Press();
    Frames(5);
    const size_t fired = shots->count();
    ASSERT_GT(fired, 0u);
    Post(GameConfig::M_UI_GAME_OVER, true);
    Frames(30);
    EXPECT_EQ(shots->count(), fired);
    EXPECT_FALSE(op->isRotation);
}

TEST_F(RoleOperationTest, StockIsStoredWhenTheSceneEnds) {
    engine->scenes().Register(0, "main", [](Scene&) { return true; });
    Build();
    Load(40, 10, 0.0f);
    op->curBullets = 7;
    op->totalBullets = 12;
    // Leaving the battle for the garage.
    engine->scenes().LoadScene(0);
    Frames(1);
    EXPECT_FALSE(engine->FindObjectOfType<RoleOperation>(true));
    EXPECT_EQ(GameData::Instance().GetGunBullet(GameData::Instance().GunID()), 19);
}

TEST_F(RoleOperationTest, StockIsLeftAloneWhenTheGunNeverAnnouncedItsMagazine) {
    Build();
    GameData::Instance().SavaGunBullet(GameData::Instance().GunID(), 57);
    engine->Destroy(&op->gameObject());
    Frames(1);
    EXPECT_EQ(GameData::Instance().GetGunBullet(GameData::Instance().GunID()), 57);
}

// ---- turning ---------------------------------------------------------------

struct DragCase {
    const char* what;
    float dpi;
    Vec2 drag;
    Vec2 expected;  // change of (pitch, yaw) target
};

class DragTurnTest : public RoleOperationTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(DragTurnTest, TurnsByDensityScaledAnglesWithinLimits) {
    const DragCase& c = GetParam();
    Screen::SetDpi(c.dpi);
    Build();
    const Vec3 start = op->targetRotation;
    const Quat before = op->transform().localRotation();
    Post(GameConfig::M_OPERATION_ROTATION, c.drag);
    EXPECT_NEAR(op->targetRotation.x - start.x, c.expected.x, 1e-4);
    EXPECT_NEAR(op->targetRotation.y - start.y, c.expected.y, 1e-4);
    // The pivot moves a quarter of the way toward the target.
    const Quat want = Slerp(before, QuatFromEuler(op->targetRotation), 0.25f);
    EXPECT_LT(Angle(op->transform().localRotation(), want), 0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    Drag, DragTurnTest,
    ::testing::Values(DragCase{"0.2 degrees per pixel of yaw", 264, {10, 0}, {0, 2}},
                      DragCase{"twice as dense: half the angle", 528, {10, 0}, {0, 1}},
                      DragCase{"no density reported: 264", 0, {10, 0}, {0, 2}},
                      DragCase{"dragging up lowers the pitch, at 80 %", 264, {0, 10}, {-1.6f, 0}},
                      DragCase{"dragging down raises it", 264, {0, -5}, {0.8f, 0}},
                      DragCase{"clamped to the yaw range", 264, {1000, 0}, {0, 30}},
                      DragCase{"clamped to the pitch range", 264, {0, -1000}, {10, 0}}),
    rg::test::NameByWhat());

TEST_F(RoleOperationTest, SweepTurnsBetweenTheRoadEdgesAtTheAimSpeed) {
    GameData::Instance().IsAmingSlow(true);
    BuildBattle(Vec3(0, 1, 0), [&] {
        GameObject* pivotObj = engine->CreateObject("Pivot");
        pivotObj->transform().SetPosition(Vec3(0, 1.9f, 0.3f));
        op = pivotObj->AddComponent<RoleOperation>();
        op->isAutoRotationX = true;
        GameObject* edges = engine->CreateObject("AimEdges");
        GameObject* left = engine->CreateObject("Left", &edges->transform());
        left->transform().SetLocalPosition(Vec3(-4.2f, 0, 0));
        GameObject* right = engine->CreateObject("Right", &edges->transform());
        right->transform().SetLocalPosition(Vec3(4.2f, 0, 0));
        op->amingTran = &edges->transform();
        op->amingLeft = &left->transform();
        op->amingRight = &right->transform();
    });
    Frames(1);
    // The markers ride 2 units behind the pivot, level with the road.
    EXPECT_NEAR(op->amingTran->position().z, 2.3f, 1e-4);
    const float edge = std::atan2(4.2f, 2.0f) * kRad2Deg;
    EXPECT_NEAR(op->rotationMaxY, edge, 0.05);
    EXPECT_NEAR(op->rotationMinY, -edge, 0.05);

    // Slow aim: 20 degrees per second while the read-back yaw is at most 45.
    float yaw = op->targetRotation.y;
    Frames(60);
    EXPECT_NEAR(op->targetRotation.y - yaw, 20.0f, 0.5f);
    // Fast aim: 40, and 60 beyond 45 degrees.
    GameData::Instance().IsAmingSlow(false);
    Post(GameConfig::M_UPDATE_AMING_SPEED);
    yaw = op->targetRotation.y;
    Frames(30);
    EXPECT_NEAR(op->targetRotation.y - yaw, 20.0f, 0.5f);
    while (op->transform().localEulerAngles().y <= 45.5f) Frames(1);
    yaw = op->targetRotation.y;
    Frames(6);
    EXPECT_NEAR(op->targetRotation.y - yaw, 6 * 60.0f * kFrame, 0.05f);

    // Past the right edge it turns back, and past the left edge forward again.
    float highest = -1000, lowest = 1000;
    for (int i = 0; i < 600; ++i) {
        Frames(1);
        highest = std::max(highest, op->targetRotation.y);
        lowest = std::min(lowest, op->targetRotation.y);
    }
    EXPECT_GT(highest, edge);
    EXPECT_LT(highest, edge + 2);
    EXPECT_LT(lowest, -edge);
    EXPECT_GT(lowest, -edge - 2);

    // The tutorial holds the sweep and lets it go again.
    Post(GameConfig::M_PAUSE_AUTO_ROTATIONX);
    yaw = op->targetRotation.y;
    Frames(10);
    EXPECT_EQ(op->targetRotation.y, yaw);
    Post(GameConfig::M_RESUME_AUTO_ROTATIONX);
    Frames(10);
    EXPECT_NE(op->targetRotation.y, yaw);
}

TEST_F(RoleOperationTest, SweepProbePullsThePitchTowardAFoundCar) {
    BuildBattle(Vec3(0, 1, 0), [&] {
        GameObject* pivotObj = engine->CreateObject("Pivot");
        pivotObj->transform().SetPosition(Vec3(0, 1.9f, 0.3f));
        op = pivotObj->AddComponent<RoleOperation>();
        op->isAutoRotationX = true;
        GameObject* probe = engine->CreateObject("Probe");
        probe->transform().SetPosition(Vec3(0, 0.8f, 0.3f));
        op->checkEnemy = &probe->transform();
        enemy = AddEnemy(Vec3(0, 0, 15.3f));
        enemy->transform().SetLocalPosition(Vec3(0, 0.8f, 0));
    });
    Frames(1);
    op->turnSpeed = 0;  // hold the yaw on the car
    // Car root at (0, 0, 15.3): aim 0.2 below it, 15 units behind the pivot.
    const float pitch = std::atan2(1.9f + 0.2f, 15.0f) * kRad2Deg;
    const float before = op->targetRotation.x;
    Frames(1);
    EXPECT_NEAR(op->targetRotation.x, before + (pitch - before) * 0.3f, 0.05f);
    Frames(20);
    EXPECT_NEAR(op->targetRotation.x, pitch, 0.1f);

    // A dying car no longer pulls.
    static_cast<EnemyCar*>(enemyManager->enemyCars.begin()->second.get())->isDie = true;
    op->targetRotation.x = 3;
    Frames(1);
    EXPECT_EQ(op->targetRotation.x, 3);
}

TEST_F(RoleOperationTest, HomingPicksTheNearestCarThenTurnsTowardIt) {
    Build(/*withEnemy=*/true);
    op->isAutoAiming = true;
    EnemyCar* car = enemyManager->enemyCars.begin()->second.get();
    ASSERT_TRUE(car);
    const Quat start = op->transform().rotation();
    Frames(1);  // finds the target; no turn yet
    EXPECT_EQ(op->tEnemy.get(), car);
    EXPECT_LT(Angle(op->transform().rotation(), start), 1e-3f);
    Frames(1);
    const Vec3 aim = car->transform().position() - Vec3(0, 0.3f, 0);
    const Quat look = LookAlong(aim - op->transform().position(), kUp);
    EXPECT_LT(Angle(op->transform().rotation(), Slerp(start, look, 0.2f)), 0.01f);
    Frames(60);
    EXPECT_LT(Angle(op->transform().rotation(), look), 0.01f);

    // A dying target is dropped for the next living car; none is left here.
    car->isDie = true;
    Frames(1);
    EXPECT_EQ(op->tEnemy.get(), nullptr);
}

}  // namespace
}  // namespace rg::game::test
