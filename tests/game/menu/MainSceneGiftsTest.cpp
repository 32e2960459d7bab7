// The authored gift panels of the main scene: wired, seven days in order
// with one gun day, a wheel whose sectors cover every resting angle with
// real guns, both panels reached by real taps, and every dimming panel of
// the garage taking the taps of the controls under it.
#include "engine/assets/SceneLoader.h"
#include "engine/assets/Template.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UITexture.h"
#include "game/menu/GunCanvas.h"
#include "game/menu/SettingUI.h"
#include "game/menu/ShopUI.h"
#include "game/menu/TeachUICon.h"
#include "game/menu/TeachingGiftUI.h"
#include "game/menu/UnLockGunTip.h"
#include "tests/game/menu/RewardsFixture.h"
#include "tests/support/Modality.h"
#include "tests/support/Taps.h"

namespace rg::game::test {
namespace {

class MainSceneGiftsTest : public Garage {
  protected:
    // The day and the screen size are set before the scene loads, so its objects already find them
    // when they start.
    void SetUp() override {
        Garage::SetUp();
        // A fixed day keeps the check-in independent of the clock of the machine that runs the
        // tests.
        SystemDate::SetToday(2026, 3, 1);
        Screen::SetSize(540, 960);
        std::string error;
        ASSERT_TRUE(SceneLoader::Load("Scenes/Main", &error)) << error;
        // Lets the loaded objects start before they are looked up and put to use.
        Frames(2);
        // These tests drive the garage's own controls: the new player's
        // tutorial overlay, which would catch their taps, is put away.
        if (auto* teach = engine->FindObjectOfType<TeachUICon>())
            teach->gameObject().SetActive(false);
        gifts = engine->FindObjectOfType<GiftCon>();
        ASSERT_NE(gifts, nullptr);
    }
    // The fixed day is shared by the whole program, so it is cleared here for the tests that
    // follow.
    void TearDown() override {
        SystemDate::ClearToday();
        Garage::TearDown();
    }
    // Taps the point of the screen where the object's centre lies and does not call its handler.
    // Whatever lies on top at that point gets the tap, which is what the tests of the dimming
    // panels depend on.
    void Tap(GameObject* obj) {
        ASSERT_NE(obj, nullptr);
        rg::test::TapAt(rg::test::ScreenCentreOf(*obj), [this] { Frames(1); });
    }
    // A gun is real when its template can be loaded by id; an id without one would be a prize that
    // cannot be shown.
    static bool GunExists(int id) {
        return Resources::Load<Template>("Gun/Gun" + std::to_string(id)) != nullptr;
    }
    GiftCon* gifts = nullptr;
};

TEST_F(MainSceneGiftsTest, CheckInPanelHasSevenOrderedDaysAndOpensByTap) {
    ASSERT_NE(gifts->checkInGift, nullptr);
    ASSERT_NE(gifts->checkInButton, nullptr);
    ASSERT_NE(gifts->checkInDot, nullptr);
    ASSERT_NE(gifts->turnTableDot, nullptr);
    // On a new player's first day only the check-in has something to collect, so only its dot is
    // lit.
    EXPECT_TRUE(Shown(gifts->checkInDot));
    EXPECT_FALSE(Shown(gifts->turnTableDot));
    CheckInGift* panel = gifts->checkInGift.get();
    ASSERT_NE(panel->checkInButton, nullptr);
    ASSERT_NE(panel->unLockGunTip, nullptr);

    Tap(gifts->checkInButton.get());
    ASSERT_TRUE(panel->IsShowing());
    // The days are counted after the tap because the panel collects them when it opens.
    ASSERT_EQ(panel->checkInItems.size(), 7u);
    int gunDays = 0;
    for (size_t i = 0; i < 7; ++i) {
        const CheckInItem* item = panel->checkInItems[i].get();
        // The place in the list decides which day is paid, so it has to agree with the number on
        // the item: index 0 is day 1.
        EXPECT_EQ(item->dayNumber, int(i) + 1);
        EXPECT_GT(item->coinNumber, 0) << "every day pays coins once its gun is owned";
        EXPECT_NE(item->dayText, nullptr);
        EXPECT_NE(item->coinText, nullptr);
        EXPECT_NE(item->nowObj, nullptr);
        EXPECT_NE(item->getObj, nullptr);
        // The gun day needs both pictures, as it changes from gun to coins once the gun is owned.
        if (item->isGunGift) {
            ++gunDays;
            EXPECT_TRUE(GunExists(item->gunID));
            EXPECT_NE(item->gunObj, nullptr);
            EXPECT_NE(item->coinObj, nullptr);
        }
    }
    EXPECT_EQ(gunDays, 1);
    EXPECT_TRUE(Shown(panel->checkInItems[0]->nowObj));

    // Read just before the tap, so the check measures what day 1 adds and not what the purse held.
    const int before = GameData::Instance().UserCoin();
    Tap(&panel->checkInButton->gameObject());
    EXPECT_FALSE(panel->IsShowing());
    EXPECT_EQ(GameData::Instance().UserCoin(), before + panel->checkInItems[0]->coinNumber);
    // Checking in puts the dot out, since the day has been collected.
    EXPECT_FALSE(Shown(gifts->checkInDot));
}

TEST_F(MainSceneGiftsTest, WheelSectorsCoverEveryAngleWithRealGunsAndOpenByTap) {
    TurntableGift* wheel = gifts->turntableGift.get();
    ASSERT_NE(wheel, nullptr);
    ASSERT_NE(wheel->turnTran, nullptr);
    ASSERT_NE(wheel->gunTip, nullptr);
    ASSERT_NE(wheel->adsButton, nullptr);
    ASSERT_FALSE(wheel->angleIDs.empty());
    for (const AngleID& s : wheel->angleIDs) EXPECT_TRUE(GunExists(s.gunID)) << s.gunID;
    // Tries each whole degree from 0 to 359. SectorAt gives null where no sector lies, and a spin
    // that rests there would win nothing.
    for (int a = 0; a < 360; ++a)
        EXPECT_NE(wheel->SectorAt(a), nullptr) << "a spin always wins: " << a;

    // The button is reached as the parent of its dot, so the dot has to stay a direct child of the
    // button in the scene.
    GameObject* wheelButton = &gifts->turnTableDot->transform().parent()->gameObject();
    Tap(wheelButton);
    ASSERT_TRUE(wheel->IsShowing());
    // The first spin of the day is free, so the button for a video must not be offered beside it.
    EXPECT_TRUE(Shown(wheel->freeButton));
    EXPECT_FALSE(Shown(&wheel->adsButton->gameObject()));
}

// A gun picture drawn from its model: the sprite made for that gun, with a
// clear background round a solid model.
void ExpectGunPicture(const std::shared_ptr<ui::Sprite>& sprite, int gunId) {
    SCOPED_TRACE("gun " + std::to_string(gunId));
    ASSERT_NE(sprite, nullptr);
    // Compares the pointers, not the pixels: the scene must use the very sprite that loading by
    // path returns.
    EXPECT_EQ(sprite, Resources::Load<ui::Sprite>("UI/Guns/Gun" + std::to_string(gunId)));
    ASSERT_NE(sprite->texture, nullptr);
    const ui::UITexture& t = *sprite->texture;
    const auto alpha = [&](int x, int y) {
        // Four bytes a pixel, row by row, with alpha as the last. In a picture 100 wide, pixel (2,
        // 1) has its alpha at (1 * 100 + 2) * 4 + 3 = 411.
        return t.pixels()[size_t((y * t.width() + x) * 4 + 3)];
    };
    EXPECT_EQ(alpha(0, 0), 0);
    EXPECT_EQ(alpha(t.width() - 1, t.height() - 1), 0);
    // Only fully opaque pixels count, so soft edges and shadows do not help to reach the share
    // required below.
    int solid = 0;
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x) solid += alpha(x, y) == 255;
    // More than one fortieth has to be solid; for a picture of 100 by 100 that is more than 250
    // pixels.
    EXPECT_GT(solid, t.width() * t.height() / 40) << "the model fills part of the picture";
}

TEST_F(MainSceneGiftsTest, EveryGunOnTheGiftScreensIsShownByItsOwnPicture) {
    Tap(gifts->checkInButton.get());  // the panel finds its days when it opens
    ASSERT_TRUE(gifts->checkInGift->IsShowing());
    const CheckInItem* gunDay = nullptr;
    for (const Ref<CheckInItem>& item : gifts->checkInGift->checkInItems)
        if (item->isGunGift) gunDay = item.get();
    ASSERT_NE(gunDay, nullptr);
    ASSERT_NE(gunDay->gunObj, nullptr);
    ExpectGunPicture(gunDay->gunObj->GetComponent<ui::Image>()->sprite, gunDay->gunID);
    // Several sectors may hold the same gun; each one is checked with its own image.
    for (const AngleID& s : gifts->turntableGift->angleIDs) ExpectGunPicture(s.image, s.gunID);
    const UnLockGunTip* tip = gifts->checkInGift->unLockGunTip.get();
    ASSERT_NE(tip, nullptr);
    for (size_t i = 0; i < tip->gunObj.size(); ++i)
        ExpectGunPicture(tip->gunObj[i]->GetComponent<ui::Image>()->sprite, int(i) + 1);
}

TEST_F(MainSceneGiftsTest, TheOutOfBulletsNoticeTakesTheTapsOfTheGiftButtonsUnderIt) {
    auto* garage = engine->FindObjectOfType<GunCanvas>();
    ASSERT_NE(garage, nullptr);
    ASSERT_NE(garage->noBulletTip, nullptr);
    // Called directly, since the test is about the notice lying on top and not about the press
    // that brings it up.
    garage->ShowNoBulletTip();
    Frames(1);
    ASSERT_TRUE(Shown(garage->noBulletTip));
    GameObject* wheelButton = &gifts->turnTableDot->transform().parent()->gameObject();
    // A tap has to do nothing at all: it neither opens the panel of the button beneath nor closes
    // the notice.
    for (GameObject* button : {gifts->checkInButton.get(), wheelButton}) {
        SCOPED_TRACE(button->name());
        Tap(button);
        EXPECT_FALSE(gifts->checkInGift->IsShowing());
        EXPECT_FALSE(gifts->turntableGift->IsShowing());
        EXPECT_TRUE(Shown(garage->noBulletTip));
    }
}

// Instead of tapping single buttons, this test shows one panel after another and asks for all
// controls that can still be reached around it. A panel that dims the garage but lets taps through
// is reported with the names of those controls.
TEST_F(MainSceneGiftsTest, EveryDimmingPanelTakesTheTapsOfTheControlsUnderIt) {
    auto* garage = engine->FindObjectOfType<GunCanvas>();
    ASSERT_NE(garage, nullptr);
    ASSERT_NE(garage->shopUI, nullptr);
    ASSERT_NE(garage->settingUI, nullptr);
    struct Panel {
        const char* name;
        GameObject* object;
    } panels[] = {
        {"out of bullets", garage->noBulletTip.get()},
        {"check-in", &gifts->checkInGift->gameObject()},
        {"prize wheel", &gifts->turntableGift->gameObject()},
        {"prize wheel's gun", gifts->turntableGift->gunTip.get()},
        {"settings", &garage->settingUI->gameObject()},
        {"shop", &garage->shopUI->gameObject()},
        {"new gun", &engine->FindObjectOfType<UnLockGunTip>(true)->gameObject()},
        {"starter gift", &engine->FindObjectOfType<TeachingGiftUI>(true)->gameObject()},
    };
    for (const Panel& p : panels) {
        SCOPED_TRACE(p.name);
        ASSERT_NE(p.object, nullptr);
        // Shown with everything above it (a panel inside another opens on it).
        for (Transform* t = &p.object->transform(); t; t = t->parent())
            t->gameObject().SetActive(true);
        // The frame comes before the check so that the panel just shown has taken its place on the
        // screen.
        Frames(1);
        EXPECT_EQ(rg::test::ControlsReachableAround(*p.object), std::vector<std::string>{});
        // Put away so that the next panel is tested alone and not behind this one. The gun tip
        // lies inside the wheel, and showing it also showed the wheel, so the wheel is closed
        // along with it.
        p.object->SetActive(false);
        if (p.object == gifts->turntableGift->gunTip)
            gifts->turntableGift->gameObject().SetActive(false);
        Frames(1);
    }
}

}  // namespace
}  // namespace rg::game::test
