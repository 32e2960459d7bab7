// The authored tutorial layer of the main scene: wired to every highlight,
// taps in a spotlight reach the control beneath while taps elsewhere are
// caught, and its lesson flag decides whether the daily check-in opens by
// itself.
#include "engine/assets/SceneLoader.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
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
    TeachUICon* teach = nullptr;
    GiftCon* gifts = nullptr;
    GunCanvas* garage = nullptr;
};

TEST_F(MainSceneTutorialTest, EveryStepObjectIsAuthoredAndHidden) {
    Prefs::SetInt(TeachUICon::kTeachingType, 4);
    Load();
    for (ui::RectTransform* t : {teach->teach1, teach->teach2, teach->teach3, teach->teach3_1,
                                 teach->teach3_2, teach->teach3_3, teach->finger}) {
        ASSERT_NE(t, nullptr);
        EXPECT_FALSE(Shown(&t->gameObject())) << t->gameObject().name();
    }
    for (GameObject* t : {teach->tip1, teach->tip2, teach->tip2_1, teach->tip3, teach->tip3_1,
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
    ResetServiceSingletons();
    GameData::ResetForTests();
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

}  // namespace
}  // namespace rg::game::test
