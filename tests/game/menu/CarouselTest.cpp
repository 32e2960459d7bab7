// The gun carousel: swipes that turn the page or fall back, the glide and
// what it blocks, model size and height by distance, the page dots.
#include "engine/ui/Image.h"
#include "game/menu/DotTip.h"
#include "tests/game/menu/GarageFixture.h"
#include "tests/support/CaseNames.h"

namespace rg::game::test {
namespace {

using CarouselTest = Garage;

// Builds a whole swipe as one event: delta holds the full distance, so a single DragModel call
// moves the strip as far as many small drags would. The height stays at 500 because only
// horizontal movement is tested.
ui::PointerEventData Swipe(float pressX, float releaseX) {
    ui::PointerEventData d;
    d.pressPosition = {pressX, 500};
    d.position = {releaseX, 500};
    d.delta = {releaseX - pressX, 0};
    return d;
}

struct SwipeCase {
    const char* what;
    int startGun;
    // Negative is a swipe to the left, which moves the strip towards higher gun numbers.
    float dx;  // release x minus press x, screen pixels
    int expected;
};

class CarouselSwipeTest : public Garage, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(CarouselSwipeTest, TurnsOnePageOnlyPastFivePixelsAndStaysWithinTheGuns) {
    const SwipeCase& c = GetParam();
    // Guns 2 and 3 are unlocked so that arriving at them also changes the stored gun; a locked gun
    // can be shown but is not stored.
    GameData::Instance().UnlockGun(2);
    GameData::Instance().UnlockGun(3);
    GameData::Instance().GunID(c.startGun);
    BuildAndStart();
    ASSERT_EQ(canvas->selectGunID, c.startGun);
    ui::PointerEventData d = Swipe(500, 500 + c.dx);
    canvas->DragModel(d);
    // Guns sit 1500 units apart, so gun n rests at -1500 * (n - 1). Starting on gun 2 with 6 px to
    // the right gives -1500 + 30 = -1470, and the glide then ends at 0 for gun 1.
    EXPECT_FLOAT_EQ(StripX(), -1500.0f * float(c.startGun - 1) + 5 * c.dx) << "5 units per pixel";
    canvas->DragModelEnd(d);
    // A swipe that falls back glides too, since the strip has to return from where the finger left
    // it.
    EXPECT_TRUE(canvas->isModelMove);
    const int frames = Glide();
    EXPECT_FALSE(canvas->isModelMove) << "glide ended after " << frames << " frames";
    EXPECT_EQ(canvas->selectGunID, c.expected);
    EXPECT_FLOAT_EQ(StripX(), -1500.0f * float(c.expected - 1)) << "snapped on arrival";
    EXPECT_EQ(GameData::Instance().GunID(), c.expected);
}

// The rows sit on both sides of the threshold: 4 and exactly 5 px return to the same gun, 6 px
// turns the page. The clamped rows show that there is no wrapping from the first gun to the last
// or back.
INSTANTIATE_TEST_SUITE_P(Swipes, CarouselSwipeTest,
                         ::testing::Values(SwipeCase{"4 px left falls back", 1, -4, 1},
                                           SwipeCase{"6 px left turns to gun 2", 1, -6, 2},
                                           SwipeCase{"6 px right on gun 1 is clamped", 1, 6, 1},
                                           SwipeCase{"6 px right on gun 2 goes back", 2, 6, 1},
                                           SwipeCase{"left on the last gun is clamped", 3, -40, 3},
                                           SwipeCase{"exactly 5 px falls back", 2, -5, 2}),
                         rg::test::NameByWhat());

TEST_F(CarouselTest, LongDragSelectsTheGunNearestTheCentre) {
    BuildAndStart();
    ui::PointerEventData d = Swipe(900, 300);
    // Replaces the delta so that the strip lands near a gun: 5 * -590 = -2950, which is 50 units
    // from gun 3's resting place and 1450 from gun 2's. A long drag can thus pass more than one
    // page.
    d.delta = {-590, 0};  // strip at -2950: gun 3 (at 3000) is nearest
    canvas->DragModel(d);
    canvas->DragModelEnd(d);
    Glide();
    EXPECT_EQ(canvas->selectGunID, 3);
    EXPECT_EQ(GameData::Instance().GunID(), 1) << "gun 3 is still locked";
    EXPECT_TRUE(HasEvent("Show_Gun_MP5", "Count", 1));
}

TEST_F(CarouselTest, SwipeSkipsAGunModelDestroyedUnderTheCarousel) {
    GameData::Instance().UnlockGun(2);
    BuildAndStart();
    engine->Destroy(&guns[0]->gameObject());
    Frames(1);
    // The entry is kept after the model is destroyed and merely reads as empty, so code that walks
    // this list has to test each entry before using it.
    ASSERT_EQ(canvas->dic_gunParas.size(), 3u);
    EXPECT_FALSE(canvas->dic_gunParas.front()) << "the carousel's entry reads empty";
    EXPECT_EQ(canvas->FindGun(1), nullptr);
    ui::PointerEventData d = Swipe(900, 300);
    // 5 * -300 = -1500 is exactly gun 2's resting place, so the choice depends only on the empty
    // entry being skipped.
    d.delta = {-300, 0};  // strip at -1500: gun 2 is nearest of the guns left
    canvas->DragModel(d);
    canvas->DragModelEnd(d);
    Glide();
    EXPECT_EQ(canvas->selectGunID, 2);
    EXPECT_EQ(GameData::Instance().GunID(), 2);
}

TEST_F(CarouselTest, GlideIgnoresDragsDisablesTheButtonsAndEndsWithSoundAndAnalytics) {
    GameData::Instance().UserCoin(1000);
    GameData::Instance().UnlockGun(2);
    BuildAndStart();
    ui::PointerEventData d = Swipe(500, 480);
    canvas->DragModel(d);
    canvas->DragModelEnd(d);
    ASSERT_TRUE(canvas->isModelMove);
    EXPECT_FALSE(canvas->damageBtn.btn->interactable);
    EXPECT_FALSE(canvas->addBulletBtn.btn->interactable);
    // The 20 px swipe has put the strip at -100, with 1400 units still to glide.
    const float during = StripX();
    ui::PointerEventData more = Swipe(500, 100);
    canvas->DragModel(more);
    EXPECT_FLOAT_EQ(StripX(), during) << "drags are ignored while gliding";
    // Ending the ignored drag must not choose a new target either, although 400 px to the left
    // would be far past the threshold.
    canvas->DragModelEnd(more);
    Frames(1);
    EXPECT_LT(StripX(), during) << "moves a fifth of the way each frame";
    Glide();
    EXPECT_EQ(canvas->selectGunID, 2);
    EXPECT_TRUE(canvas->damageBtn.btn->interactable) << "restored by the gun's refresh";
    EXPECT_TRUE(HasEvent("Show_Gun_M16", "Count", 1)) << "dashes removed from the name";
    // One event in all: the ignored drag adds none.
    EXPECT_EQ(Events("Show_Gun_M16"), 1);
    EXPECT_EQ(posts.Count(GameConfig::M_SECLECT_GUN), 2);
}

TEST_F(CarouselTest, GlideCutShortByTheSettingsCarriesOnWhenTheGarageIsBack) {
    GameData::Instance().UnlockGun(2);
    BuildAndStart();
    ui::PointerEventData d = Swipe(500, 480);
    canvas->DragModel(d);
    canvas->DragModelEnd(d);
    // Two frames leave the glide unfinished, so the settings open while the strip is between guns
    // and the buttons are still disabled.
    Frames(2);
    canvas->OnClickSet();
    Frames(5);
    settingUI->OnClickClose();
    Glide();
    EXPECT_FALSE(canvas->isModelMove);
    EXPECT_EQ(canvas->selectGunID, 2);
    EXPECT_TRUE(canvas->damageBtn.btn->interactable);
}

TEST_F(CarouselTest, NewTargetDuringAGlideReplacesItAndArrives) {
    GameData::Instance().UnlockGun(2);
    GameData::Instance().UnlockGun(3);
    BuildAndStart();
    OrbEvents::Instance().PostEvent(GameConfig::M_TEACH_CHANGE_GUN, 3);
    Frames(3);
    // Sent while the strip is still on its way to gun 3 at -3000. The glide must turn to gun 2 at
    // -1500 and end there, with no second glide left running towards the old target.
    OrbEvents::Instance().PostEvent(GameConfig::M_TURNTABLE_USEGUN, 2);
    const int frames = Glide();
    EXPECT_FALSE(canvas->isModelMove) << "still gliding after " << frames << " frames";
    EXPECT_EQ(canvas->selectGunID, 2);
    EXPECT_FLOAT_EQ(StripX(), -1500);
}

struct ScaleCase {
    const char* what;
    float x;  // model x plus strip x
    float scale;
    float y;
};

class CarouselScaleTest : public Garage, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(CarouselScaleTest, ModelsShrinkAndSinkWithTheirDistanceFromTheCentre) {
    const ScaleCase& c = GetParam();
    BuildAndStart();
    GunModelScale* model = guns[0]->GetComponent<GunModelScale>();
    // baseScale already includes the 0.9 used for a centred model, so dividing by it gives back
    // the scale the model was authored with.
    const Vec3 authored = model->baseScale / 0.9f;
    EXPECT_FLOAT_EQ(authored.x, 1.0f);
    // Sets the strip directly instead of dragging, so no glide moves it. Gun 1 sits at 0, which
    // makes the strip's x the whole distance; the following frame applies the scale and height.
    canvas->modelRect->anchoredPosition.x = c.x;
    Frames(1);
    EXPECT_NEAR(guns[0]->transform().localScale().x, c.scale, 1e-5);
    EXPECT_NEAR(guns[0]->transform().localPosition().y, c.y, 1e-3);
    EXPECT_FLOAT_EQ(guns[0]->transform().localPosition().x, 0) << "x stays the strip's";
}

// Both values fall evenly up to 800 units and then stay put. At 400 the scale is 0.9 * 0.75 =
// 0.675 and the height is halfway between 150 and -150; at 800 it is 0.9 * 0.5 = 0.45, the same as
// at 1600. Left and right count alike.
INSTANTIATE_TEST_SUITE_P(Distance, CarouselScaleTest,
                         ::testing::Values(ScaleCase{"centred", 0, 0.9f, 150},
                                           ScaleCase{"400 right", 400, 0.675f, 0},
                                           ScaleCase{"400 left", -400, 0.675f, 0},
                                           ScaleCase{"800 right", 800, 0.45f, -150},
                                           ScaleCase{"1600 right", 1600, 0.45f, -150}),
                         rg::test::NameByWhat());

TEST_F(CarouselTest, TeachAndTrialMessagesGlideToTheirGunClickItemSelectsAtOnce) {
    GameData::Instance().UnlockGun(2);
    BuildAndStart();
    OrbEvents::Instance().PostEvent(GameConfig::M_TEACH_CHANGE_GUN, 1);
    EXPECT_FALSE(canvas->isModelMove) << "already there";
    OrbEvents::Instance().PostEvent(GameConfig::M_TEACH_CHANGE_GUN, 2);
    EXPECT_TRUE(canvas->isModelMove);
    Glide();
    EXPECT_EQ(canvas->selectGunID, 2);
    // Unlike the message above, this one needs no Glide() call: the selection and the strip's
    // position are checked straight after posting.
    OrbEvents::Instance().PostEvent(GameConfig::M_CLICK_GUNITEM, 1);
    EXPECT_FALSE(canvas->isModelMove);
    EXPECT_EQ(canvas->selectGunID, 1);
    EXPECT_FLOAT_EQ(StripX(), 0);
}

TEST_F(CarouselTest, PageDotsFollowTheSelectedGun) {
    BuildAndStart();
    GameObject* row = Child(root, "Dots");
    auto* dots = row->AddComponent<DotTip>();
    std::vector<ui::Image*> images;
    for (int i = 0; i < 3; ++i)
        images.push_back(Child(row, "Dot" + std::to_string(i))->AddComponent<ui::Image>());
    // The images and colour are filled in before the first frame runs, so the dots can show the
    // stored gun as soon as they start.
    dots->dotImages.assign(images.begin(), images.end());
    dots->selectColor = Color(1, 0, 0, 1);
    Frames(1);
    EXPECT_EQ(images[0]->color, Color(1, 0, 0, 1)) << "the stored gun at start";
    // Gun 3 is still locked here, so the dots follow the gun being shown and not the stored one.
    // No frame runs before the checks, so the colours must change within the call.
    canvas->ClickItemGun(3);
    EXPECT_EQ(images[0]->color, Color::White());
    EXPECT_EQ(images[2]->color, Color(1, 0, 0, 1));
}

}  // namespace
}  // namespace rg::game::test
