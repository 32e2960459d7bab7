// The authored main scene: every reference of the garage is wired, every gun
// template is in the carousel, and the screen answers real pointer input
// (taps and a swipe through the event system).
#include <filesystem>

#include "engine/assets/SceneLoader.h"
#include "engine/core/Scene.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "game/battle/player/RoleGun.h"
#include "game/core/scenes/ClearSceneData.h"
#include "game/menu/TeachUICon.h"
#include "game/services/native/DesktopToasts.h"
#include "game/services/ui/DesktopToastView.h"
#include "tests/game/menu/GarageFixture.h"
#include "tests/support/Taps.h"

namespace rg::game::test {
namespace {

// Loads the authored Scenes/Main into the engine and drives it with pointer events, then compares
// what the garage shows and stores with what is expected. SetUp fixes the screen at 540 by 960,
// registers a counting builder for the clearing scene, loads the main scene and hides the tutorial
// before a test sends input. Tap and Pointer turn positions into input events followed by frames,
// and the tests read the result through canvas. The parameterised suite at the end reuses the same
// loaded scene to post messages whose payload has the wrong type.
class MainSceneTest : public Garage {
  protected:
    void SetUp() override {
        Garage::SetUp();
        Screen::SetSize(540, 960);
        // Registered before the main scene loads, so that a start tap finds a builder under
        // S_Clear. It builds nothing; it only counts its calls and reports success.
        engine->scenes().Register(GameConfig::S_Clear, "clear", [this](Scene&) {
            ++clearLoads;
            return true;
        });
        std::string error;
        ASSERT_TRUE(SceneLoader::Load("Scenes/Main", &error)) << error;
        Frames(2);
        // These tests drive the garage's own controls: the new player's
        // tutorial overlay, which would catch their taps, is put away.
        if (auto* teach = engine->FindObjectOfType<TeachUICon>())
            teach->gameObject().SetActive(false);
        canvas = engine->FindObjectOfType<GunCanvas>();
        ASSERT_NE(canvas, nullptr);
    }

    // The expected number of guns comes from the content folder, not from a constant. A file
    // counts when its name begins with "Gun" (rfind with position 0 is a prefix test) and contains
    // ".prefab.json".
    static int GunTemplateCount() {
        int n = 0;
        for (const auto& e : std::filesystem::directory_iterator(
                 Resources::DefaultContentRoots().front() / "Gun")) {
            const std::string name = e.path().filename().string();
            n += name.rfind("Gun", 0) == 0 && name.find(".prefab.json") != std::string::npos;
        }
        return n;
    }

    // One event per input frame: a frame is opened, the event pushed and the engine run once, so a
    // gesture lasts as many frames as it has events.
    void Pointer(PointerEvent::Kind kind, Vec2 at) {
        Input::BeginFrame();
        PointerEvent e;
        e.kind = kind;
        e.position = at;
        Input::Push(e);
        Frames(1);
    }
    // The assertion returns from this helper only. After a null object the calling test carries on
    // with its next line, although it is already marked as failed.
    void Tap(GameObject* obj) {
        ASSERT_NE(obj, nullptr);
        rg::test::TapAt(rg::test::ScreenCentreOf(*obj), [this] { Frames(1); });
    }

    int clearLoads = 0;
};

TEST_F(MainSceneTest, EveryReferenceIsWiredAndEveryGunIsInTheCarousel) {
    for (const Ref<GameObject>& g :
         {canvas->playBtnObj, canvas->playBtn_GO, canvas->playBtn_price, canvas->playBtndot,
          canvas->unlockTipObj, canvas->adsButtonObj, canvas->noBulletTip,
          canvas->noBulletTipFinger, canvas->developerPanel})
        EXPECT_NE(g, nullptr);
    for (const ParameterUI* p :
         {&canvas->damageUI, &canvas->huandanUI, &canvas->danjiaUI, &canvas->shejiUI}) {
        EXPECT_TRUE(p->LvText && p->ValueText && p->LvValueText && p->coinText);
    }
    for (const ParamButtonUI* b : {&canvas->damageBtn, &canvas->huandanBtn, &canvas->danjiaBtn,
                                   &canvas->shejiBtn, &canvas->addBulletBtn}) {
        EXPECT_TRUE(b->btn && b->infoObj && b->maxObj && b->dot);
    }
    EXPECT_TRUE(canvas->gunName && canvas->bulletNumber && canvas->bulletAddNumber &&
                canvas->bulletAddPrice);
    EXPECT_TRUE(canvas->levelText && canvas->settingUI && canvas->modelRect &&
                canvas->unlockTipText);
    EXPECT_TRUE(canvas->unLockGunTip && canvas->levelInput && canvas->tipCoins &&
                canvas->adsCoinsText);
    EXPECT_TRUE(canvas->teachingGiftUI && canvas->fullLevelTip && canvas->playBtn_priceText);

    // Adding a gun template raises this count at once, so the scene's carousel and the unlock
    // tip's two lists must grow with it.
    const int count = GunTemplateCount();
    ASSERT_GT(count, 0);
    EXPECT_EQ(int(canvas->dic_gunParas.size()), count);
    // Ids must run from 1 to count without a gap. With guns 1, 2 and 4 the count is 3, and the
    // lookup of gun 3 stops the test.
    for (int id = 1; id <= count; ++id) {
        GunParameter* gun = canvas->FindGun(id);
        ASSERT_NE(gun, nullptr) << "gun " << id;
        EXPECT_NE(gun->GetComponent<GunModelScale>(), nullptr);
        for (RoleGun* role : gun->gameObject().GetComponentsInChildren<RoleGun>(true))
            EXPECT_FALSE(role->enabled()) << "models in the garage do not fire";
    }
    EXPECT_EQ(int(canvas->unLockGunTip->gunObj.size()), count);
    EXPECT_EQ(int(canvas->unLockGunTip->gunName.size()), count);
    ASSERT_NE(canvas->shopUI, nullptr);
    EXPECT_FALSE(canvas->shopUI->IsShowing());
    EXPECT_FALSE(canvas->developerPanel->activeInHierarchy());
    EXPECT_EQ(TextOf(canvas->levelText), "LEVEL 1");
    EXPECT_EQ(TextOf(canvas->bulletNumber), "100/999");
}

TEST_F(MainSceneTest, TappingStartGoesToTheBattleThroughTheClearingScene) {
    Tap(canvas->playBtnObj.get());
    // Gives a scene change requested by the tap one more frame to take place before the builder's
    // calls are counted.
    Frames(1);
    EXPECT_EQ(clearLoads, 1);
    // The battle itself is not loaded here; its name left in ClearSceneData is what shows where
    // the start button leads.
    EXPECT_EQ(ClearSceneData::nextScene, GameConfig::S_GAME);
}

TEST_F(MainSceneTest, SwipingTheCarouselWithAFingerTurnsToTheNextGun) {
    const Vec2 from = rg::test::ScreenCentreOf(canvas->modelRect->gameObject());
    Pointer(PointerEvent::Kind::Down, from);
    // The finger goes left in steps of 8 pixels: 8, 16, 24, 32 and 40. The release at 40 repeats
    // the last position, so it adds no distance of its own.
    for (int i = 1; i <= 5; ++i) Pointer(PointerEvent::Kind::Move, from - Vec2(8.0f * float(i), 0));
    Pointer(PointerEvent::Kind::Up, from - Vec2(40, 0));
    Input::BeginFrame();
    // The carousel has to be moving before Glide is called, otherwise the selection checked
    // afterwards would say nothing about the swipe.
    ASSERT_TRUE(canvas->isModelMove);
    Glide();
    EXPECT_EQ(canvas->selectGunID, 2);
    EXPECT_FALSE(canvas->playBtnObj->activeSelf()) << "gun 2 comes with level 5";
    EXPECT_TRUE(canvas->unlockTipObj->activeSelf());

    // A second swipe turns on to gun 3.
    Pointer(PointerEvent::Kind::Down, from);
    for (int i = 1; i <= 5; ++i) Pointer(PointerEvent::Kind::Move, from - Vec2(8.0f * float(i), 0));
    Pointer(PointerEvent::Kind::Up, from - Vec2(40, 0));
    Input::BeginFrame();
    ASSERT_TRUE(canvas->isModelMove);
    Glide();
    EXPECT_EQ(canvas->selectGunID, 3);
}

TEST_F(MainSceneTest, TheGunModelsTurnSlowlyAboutTheirOwnUpAxis) {
    Transform* gun = canvas->modelRect->transform().Find("Gun1");
    ASSERT_NE(gun, nullptr);
    const Quat before = gun->localRotation();
    Frames(60);
    // The turn since then, seen in the model's own axes.
    const Quat turn = glm::inverse(before) * gun->localRotation();
    // Sixty frames at 0.2 degrees each make 12 degrees. glm::angle gives radians, hence the
    // conversion.
    EXPECT_NEAR(glm::degrees(glm::angle(turn)), 60 * 0.2f, 0.05f);
    const Vec3 axis = glm::axis(turn);
    // Close to +1 and not merely to 1 in size, so a turn the other way round fails as well.
    EXPECT_NEAR(axis.y, 1, 1e-3f) << axis.x << "," << axis.z;
}

TEST_F(MainSceneTest, SettingsAndShopOpenAndCloseByTheirButtons) {
    auto* screen = &canvas->gameObject();
    // The path follows the authored hierarchy from the garage screen, so renaming TopBar or
    // Settings in the scene must be matched here.
    Tap(&screen->transform().Find("TopBar/Settings")->gameObject());
    EXPECT_TRUE(canvas->settingUI->IsShowing());
    // Settings replaces the garage screen, which goes inactive until Close brings it back. The
    // shop button below can only be tapped after that.
    EXPECT_FALSE(screen->activeSelf());
    Tap(&canvas->settingUI->transform().Find("Close")->gameObject());
    EXPECT_TRUE(screen->activeSelf());
    Tap(&screen->transform().Find("TopBar/Shop")->gameObject());
    ASSERT_TRUE(canvas->shopUI->IsShowing());
    posts.posts.clear();
    Tap(&canvas->shopUI->transform().Find("Panel/Close")->gameObject());
    EXPECT_FALSE(canvas->shopUI->IsShowing());
}

// The share button's toast (the longest the desktop shows) stays clear of
// the settings screen's buttons, Close among them.
TEST_F(MainSceneTest, TheShareToastLeavesTheSettingsButtonsFree) {
    // The toasts are static state that outlives a test, so they are cleared both before and after
    // this one.
    DesktopToasts::Clear();
    Tap(&canvas->gameObject().transform().Find("TopBar/Settings")->gameObject());
    ASSERT_TRUE(canvas->settingUI->IsShowing());
    DesktopToasts::Show(
        "Copied to the clipboard, ready to share; picture saved as /home/player/share.png");
    Frames(1);
    auto* view = engine->FindObjectOfType<DesktopToastView>();
    ASSERT_NE(view, nullptr);
    const Transform* toast = view->transform().Find("SafeArea/Toast");
    ASSERT_NE(toast, nullptr);
    const auto t = toast->gameObject().GetComponent<ui::RectTransform>()->GetWorldCorners();
    int buttons = 0;
    for (ui::Button* b : canvas->settingUI->gameObject().GetComponentsInChildren<ui::Button>()) {
        const auto c = b->gameObject().GetComponent<ui::RectTransform>()->GetWorldCorners();
        // Corners 0 and 2 are opposite ones, the lower and the upper bounds. The comparisons are
        // strict: a toast ending at x = 440 and a button starting at 440 do not overlap.
        const bool overlap =
            t[0].x < c[2].x && c[0].x < t[2].x && t[0].y < c[2].y && c[0].y < t[2].y;
        EXPECT_FALSE(overlap) << b->gameObject().name();
        ++buttons;
    }
    // Keeps the loop from passing because it found no buttons to compare.
    EXPECT_GE(buttons, 5);
    DesktopToasts::Clear();
}

// A garage message posted with a payload of the wrong type (a poster's
// mistake) changes nothing and is reported once, naming the handler.
struct MisaddressedPost {
    const char* message;
    const char* handler;
    const char* wanted;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// MisaddressedPost.
void PrintTo(const MisaddressedPost& row, std::ostream* os) { *os << row.message; }

class MainSceneWrongPayload : public MainSceneTest,
                              public ::testing::WithParamInterface<MisaddressedPost> {};

TEST_P(MainSceneWrongPayload, ChangesNothingAndNamesTheHandler) {
    const MisaddressedPost& row = GetParam();
    const int gun = canvas->selectGunID;
    logs.Clear();
    // The text "2" names a real gun other than the selected one, so a handler that converted
    // strings would change the selection and be noticed.
    OrbEvents::Instance().PostEvent(row.message, std::string("2"));
    Frames(1);
    EXPECT_EQ(canvas->selectGunID, gun);
    // For the GiftCon row the expected text is "GiftCon: ", the message name and " without a
    // boolean payload". The log was cleared after loading, so lines from the scene's start cannot
    // match.
    EXPECT_TRUE(logs.Contains(std::string(row.handler) + ": " + row.message + " without a " +
                              row.wanted + " payload"))
        << (logs.lines().empty() ? std::string("no log line") : logs.lines().back());
}

INSTANTIATE_TEST_SUITE_P(
    GarageMessages, MainSceneWrongPayload,
    ::testing::Values(MisaddressedPost{GameConfig::M_CLICK_GUNITEM, "GunCanvas", "integer"},
                      MisaddressedPost{GameConfig::M_TEACH_CHANGE_GUN, "GunCanvas", "integer"},
                      MisaddressedPost{GameConfig::M_TURNTABLE_USEGUN, "GunCanvas", "integer"},
                      MisaddressedPost{GameConfig::M_SECLECT_GUN, "DotTip", "integer"},
                      MisaddressedPost{GameConfig::M_TEACH_INTEACHING, "GiftCon", "boolean"},
                      MisaddressedPost{GameConfig::M_COINS_TIP_NUMBER, "CoinsCon", "integer"}),
    [](const ::testing::TestParamInfo<MisaddressedPost>& info) {
        // The message itself becomes the test's name, so each message must be unique in the table
        // and made of letters, digits and underscores.
        return std::string(info.param.message);
    });

}  // namespace
}  // namespace rg::game::test
