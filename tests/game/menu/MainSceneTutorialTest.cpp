// The authored tutorial layer of the main scene: wired to every highlight,
// taps in a spotlight reach the control beneath while taps elsewhere are
// caught, and its lesson flag decides whether the daily check-in opens by
// itself.
#include "engine/assets/SceneLoader.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "game/battle/effects/TargetHole.h"
#include "game/core/events/Singletons.h"
#include "game/menu/TeachUICon.h"
#include "tests/game/menu/RewardsFixture.h"
#include "tests/support/Taps.h"

namespace rg::game::test {
namespace {

class MainSceneTutorialTest : public Garage {
  protected:
    void SetUp() override {
        Garage::SetUp();
        SystemDate::SetToday(2026, 3, 1);
        Screen::SetSize(540, 960);
    }
    void TearDown() override {
        SystemDate::ClearToday();
        Garage::TearDown();
    }
    void Load() {
        std::string error;
        ASSERT_TRUE(SceneLoader::Load("Scenes/Main", &error)) << error;
        Frames(3);
        teach = engine->FindObjectOfType<TeachUICon>();
        gifts = engine->FindObjectOfType<GiftCon>();
        garage = engine->FindObjectOfType<GunCanvas>();
        ASSERT_NE(teach, nullptr);
        ASSERT_NE(gifts, nullptr);
        ASSERT_NE(garage, nullptr);
    }
    void Tap(GameObject* obj) {
        ASSERT_NE(obj, nullptr);
        rg::test::TapAt(rg::test::ScreenCentreOf(*obj), [this] { Frames(1); });
    }
    struct Box {
        Vec2 min, max;
    };
    static Box BoxOf(const Transform& t) {
        auto* rt = t.gameObject().GetComponent<ui::RectTransform>();
        EXPECT_NE(rt, nullptr) << t.gameObject().name();
        if (!rt) return {};
        const auto c = rt->GetWorldCorners();
        return {Vec2(c[0]), Vec2(c[2])};
    }
    static bool Overlap(const Box& a, const Box& b) {
        return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
    }
    // The step's spotlight lies over the control it asks for, and the
    // finger points at that control without covering its price.
    void ExpectSpotOnItsControl(const ui::RectTransform* spot) {
        auto* hole = spot->gameObject().GetComponent<TargetHole2>();
        ASSERT_NE(hole, nullptr);
        ASSERT_NE(hole->targetRect.get(), nullptr);
        const Transform& control = hole->targetRect->transform();
        const Box s = BoxOf(spot->transform()), c = BoxOf(control);
        EXPECT_LE(s.min.x, c.min.x);
        EXPECT_LE(s.min.y, c.min.y);
        EXPECT_GE(s.max.x, c.max.x);
        EXPECT_GE(s.max.y, c.max.y);
        ASSERT_TRUE(Shown(&teach->finger->gameObject()));
        const Transform* art = teach->finger->transform().Find("Art");
        ASSERT_NE(art, nullptr);
        const Box finger = BoxOf(*art);
        EXPECT_TRUE(Overlap(finger, s)) << "the finger points into the spotlight";
        // A new player taps the finger itself: its middle is on the control.
        const Vec2 tip = (finger.min + finger.max) * 0.5f;
        EXPECT_TRUE(tip.x > c.min.x && tip.x < c.max.x && tip.y > c.min.y && tip.y < c.max.y)
            << "the finger's middle " << tip.x << "," << tip.y << " is off "
            << control.gameObject().name();
        for (const char* part : {"Info/Price", "Info/Coin"}) {
            if (const Transform* p = control.Find(part); p && Shown(&p->gameObject())) {
                EXPECT_FALSE(Overlap(finger, BoxOf(*p))) << "the finger covers " << part;
            }
        }
    }
    TeachUICon* teach = nullptr;
    GiftCon* gifts = nullptr;
    GunCanvas* garage = nullptr;
};

TEST_F(MainSceneTutorialTest, EveryStepObjectIsAuthoredAndHidden) {
    Prefs::SetInt(TeachUICon::kTeachingType, 4);
    Load();
    for (const auto& t : {teach->teach1, teach->teach2, teach->teach3, teach->teach3_1,
                          teach->teach3_2, teach->teach3_3, teach->finger}) {
        ASSERT_NE(t, nullptr);
        EXPECT_FALSE(Shown(&t->gameObject())) << t->gameObject().name();
    }
    for (const auto& t : {teach->tip1, teach->tip2, teach->tip2_1, teach->tip3, teach->tip3_1,
                          teach->tip3_2, teach->tip3_3}) {
        ASSERT_NE(t, nullptr);
        EXPECT_FALSE(Shown(t)) << t->name();
    }
    ASSERT_NE(teach->tipGunMax, nullptr);
    EXPECT_FALSE(Shown(&teach->tipGunMax->gameObject()));
}

// Fresh install: a lesson is on, so the check-in waits; once the tutorial is
// over the check-in opens by itself.
TEST_F(MainSceneTutorialTest, LessonFlagReachesTheCheckIn) {
    Load();
    ASSERT_TRUE(Shown(&teach->teach1->gameObject()));
    EXPECT_EQ(posts.Count(GameConfig::M_TEACH_INTEACHING), 1);
    EXPECT_FALSE(gifts->checkInGift->IsShowing());

    engine.reset();
    Resources::ClearCache();
    Singletons::DropAll();
    engine = std::make_unique<Engine>();
    Prefs::SetInt(TeachUICon::kTeachingType, 4);
    Load();
    EXPECT_TRUE(gifts->checkInGift->IsShowing());
}

TEST_F(MainSceneTutorialTest, SpotlightPassesTapsToTheControlAndCatchesTheRest) {
    Prefs::SetInt(TeachUICon::kTeachingType, 2);
    Load();
    ASSERT_TRUE(Shown(&teach->teach2->gameObject()));
    const int stock = GameData::Instance().GetGunBullet(1);

    // The shop button lies outside the spotlight: the dimming layer takes the tap.
    Transform* shop = garage->transform().Find("TopBar/Shop");
    ASSERT_NE(shop, nullptr);
    Tap(&shop->gameObject());
    EXPECT_FALSE(garage->shopUI && garage->shopUI->IsShowing());
    EXPECT_EQ(teach->teachType, 2);

    // The refill button under the spotlight gets it and the stage moves on.
    Tap(&garage->addBulletBtn.btn->gameObject());
    EXPECT_GT(GameData::Instance().GetGunBullet(1), stock);
    EXPECT_EQ(teach->teachType, 3);
    EXPECT_TRUE(Shown(&teach->teach3->gameObject()));
    EXPECT_FALSE(Shown(&teach->teach2->gameObject()));
}

// What a new player can bring back from level 1: the least a win pays
// (three cars at six coins, 15 of the 100 bullets fired), and a loss with
// no kill after every bullet was fired.
struct FirstBattle {
    const char* name;
    bool won;
    int coins;
    int bulletsLeft;
};

void PrintTo(const FirstBattle& b, std::ostream* os) { *os << b.name; }

class MainSceneTutorialPayTest : public MainSceneTutorialTest,
                                 public ::testing::WithParamInterface<FirstBattle> {};

// With no video to watch, every garage step is paid from the starter coins
// and the first battle's pay: each upgrade the spotlight asks for is bought,
// none opens the shop instead.
TEST_P(MainSceneTutorialPayTest, NewPlayerFinishesTheGarageStepsWithoutAVideo) {
    ASSERT_FALSE(services.ads->RewardBasedVideo().IsLoaded());
    Load();
    ASSERT_TRUE(Shown(&teach->teach1->gameObject()));
    ExpectSpotOnItsControl(teach->teach1.get());
    Tap(&teach->teach1->gameObject());
    EXPECT_EQ(Prefs::GetInt(TeachUICon::kTeachingType, 1), 2);

    // Back from level 1 with its coins: the garage opens at the bullet step.
    engine.reset();
    Resources::ClearCache();
    Singletons::DropAll();
    engine = std::make_unique<Engine>();
    GameData& data = GameData::Instance();
    if (GetParam().won) data.Level(2);
    if (GetParam().coins > 0) {
        ASSERT_TRUE(data.AddCoins(GetParam().coins, false));
    }
    ASSERT_TRUE(data.SavaGunBullet(1, GetParam().bulletsLeft));
    Load();
    auto shop = [&] { return garage->shopUI && garage->shopUI->IsShowing(); };
    const struct {
        ui::RectTransform* spot;
        int stage;
    } steps[] = {{teach->teach2.get(), 3},
                 {teach->teach3.get(), 3},
                 {teach->teach3_1.get(), 3},
                 {teach->teach3_2.get(), 3},
                 {teach->teach3_3.get(), 4}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.spot->gameObject().name());
        ASSERT_TRUE(Shown(&step.spot->gameObject())) << "coins: " << data.UserCoin();
        ExpectSpotOnItsControl(step.spot);
        Tap(&step.spot->gameObject());
        EXPECT_FALSE(shop()) << "the step could not be paid with " << data.UserCoin() << " coins";
        EXPECT_EQ(teach->teachType, step.stage);
    }
    EXPECT_EQ(Prefs::GetInt(TeachUICon::kTeachingType, 1), 4);
    EXPECT_GE(data.GetGunBullet(1), GetParam().bulletsLeft + 100);
    for (int lv : {data.GetGunDmageLv(1), data.GetGunHuanDanLv(1), data.GetGunDanJiaLv(1),
                   data.GetGunSheJiLv(1)}) {
        EXPECT_EQ(lv, 2);
    }
    EXPECT_FALSE(Shown(&teach->finger->gameObject()));
    // The battle can be started: the way on is open.
    ASSERT_NE(garage->playBtn_GO, nullptr);
    EXPECT_TRUE(Shown(garage->playBtn_GO));
}

INSTANTIATE_TEST_SUITE_P(FirstBattles, MainSceneTutorialPayTest,
                         ::testing::Values(FirstBattle{"LeastWin", true, 3 * 6, 85},
                                           FirstBattle{"LostWithoutAKill", false, 0, 0}),
                         [](const ::testing::TestParamInfo<FirstBattle>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace rg::game::test
