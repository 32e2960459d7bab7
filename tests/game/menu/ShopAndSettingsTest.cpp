// The shop panel from its real template (offers, the delayed video in real
// time, the no-video tip, closing) and the settings panel.
#include "engine/core/Time.h"
#include "game/battle/player/CoinsCon.h"
#include "game/services/native/RecordingJavaBridge.h"
#include "tests/game/menu/GarageFixture.h"

namespace rg::game::test {
namespace {

// Drives the shop and settings panels through the same click handlers a player would reach, then
// checks the state they leave behind: label text, image colour, shown objects, logged events,
// recorded posts and the coin balance. Shop cases build the garage in SetUp and share one panel
// pointer, while settings cases build it themselves so that stored preferences can be put in place
// first. Videos are simulated: a test loads one, presses the button, lets the start delay run out,
// then grants the reward or closes the video.
class ShopTest : public Garage {
  protected:
    void SetUp() override {
        Garage::SetUp();
        BuildAndStart();
        // Borrowed from the canvas and taken again for each test, after the garage is built.
        shop = canvas->shopUI.get();
        ASSERT_NE(shop, nullptr) << "Shop/ShopUI must load";
        ASSERT_FALSE(shop->IsShowing()) << "created hidden";
    }
    void Open() {
        canvas->OnClickShop();
        Frames(1);
    }
    // Real time passes at a time scale of 0 (a paused battle).
    void RealSeconds(float s) {
        // Advances in whole 60 Hz frames, so the wait can overshoot by about one frame; keep
        // checks further than that from a deadline.
        for (float t = 0; t < s; t += 1.0f / 60.0f) engine->Tick(1.0f / 60.0f);
    }
    ShopUI* shop = nullptr;
};

TEST_F(ShopTest, EveryOpeningDrawsAnOfferAndShowsTheOneThatWillBePaid) {
    std::set<int> offers;
    for (int i = 0; i < 6; ++i) {
        Open();
        ASSERT_TRUE(shop->IsShowing());
        EXPECT_GE(shop->adsCoinsNum, 888);
        EXPECT_LE(shop->adsCoinsNum, 998);
        EXPECT_EQ(shop->adsCoinText->text, std::to_string(shop->adsCoinsNum));
        offers.insert(shop->adsCoinsNum);
        shop->OnClickClose();
    }
    // The set merges repeated offers, so this needs two different values among six draws and
    // tolerates some repeats.
    EXPECT_GT(offers.size(), 1u) << "independent draws";
    LoadVideo();
    EXPECT_EQ(shop->adsCoinText->text, std::to_string(shop->adsCoinsNum))
        << "a new video draws again";
}

TEST_F(ShopTest, EveryPanelMadeFromTheTemplateNamesItsOwnParts) {
    ShopUI* second = ShopUI::Create();  // as the battle makes its own
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second, shop);
    for (ShopUI* panel : {shop, second}) {
        SCOPED_TRACE(panel == shop ? "the garage's panel" : "a second panel");
        Transform* root = panel->transform().root();
        // A reference that did not resolve becomes a null entry here, so the loop reports it as a
        // failed assertion instead of dereferencing it.
        const GameObject* parts[] = {
            panel->tipCoins ? &panel->tipCoins->gameObject() : nullptr,
            panel->adsButton ? &panel->adsButton->gameObject() : nullptr,
            panel->noAdsTipObject.get(),
            panel->adsCoinText ? &panel->adsCoinText->gameObject() : nullptr};
        for (const GameObject* part : parts) {
            ASSERT_NE(part, nullptr) << "the template's references resolved";
            EXPECT_TRUE(part->transform().IsChildOf(*root))
                << part->name() << " lies outside its panel";
        }
    }
    // Two panels sharing one label would overwrite each other's offer.
    EXPECT_NE(shop->adsCoinText, second->adsCoinText);
}

TEST_F(ShopTest, ButtonIsWhiteWhileAVideoIsReadyAndGreyOtherwise) {
    Open();
    auto* image = shop->adsButton->GetComponent<ui::Image>();
    EXPECT_EQ(image->color, Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_TRUE(shop->adsButton->interactable) << "stays clickable";
    LoadVideo();
    EXPECT_EQ(image->color, Color(1, 1, 1, 1));
    shop->OnClickFreeCoins();
    // Outlasts the 0.2 s start delay, so the video is showing by the time it is closed; no reward
    // is granted, and the button must still turn grey.
    RealSeconds(0.3f);
    services.ads->video.Close();
    Frames(1);
    EXPECT_EQ(image->color, Color(0.5f, 0.5f, 0.5f, 1));
}

TEST_F(ShopTest, NoVideoShowsTheTipAndLogsIt) {
    Open();
    shop->OnClickFreeCoins();
    EXPECT_TRUE(Shown(shop->noAdsTipObject));
    EXPECT_TRUE(logs.Contains("广告视频还没有准备好~~~~"));
    // Waits well past the start delay to prove that the refused press did not leave a video start
    // pending.
    RealSeconds(0.5f);
    EXPECT_EQ(services.ads->video.showCount(), 0);
    EXPECT_EQ(Events("Click_RewardAds_ShopUI"), 0);
    shop->OnClickCloseTip();
    EXPECT_FALSE(Shown(shop->noAdsTipObject));
    EXPECT_TRUE(shop->IsShowing());
}

TEST_F(ShopTest, VideoStartsAfterADelayInRealTimeEvenWhilePaused) {
    LoadVideo();
    Open();
    Time::SetTimeScale(0);
    shop->OnClickFreeCoins();
    RealSeconds(0.1f);
    EXPECT_EQ(services.ads->video.showCount(), 0);
    // Pressed at 0.1 s, this moves the start from 0.2 s to 0.3 s. The check at 0.25 s would
    // therefore catch a first timer left running, and the one at 0.35 s finds the video started.
    shop->OnClickFreeCoins();  // again within the delay: starts it over
    RealSeconds(0.15f);
    EXPECT_EQ(services.ads->video.showCount(), 0)
        << "0.25 s after the first press, 0.15 s after the second";
    RealSeconds(0.1f);
    EXPECT_EQ(services.ads->video.showCount(), 1);
    RealSeconds(0.5f);
    EXPECT_EQ(services.ads->video.showCount(), 1) << "one video for the two presses";
    EXPECT_EQ(Events("Click_RewardAds_ShopUI"), 1);
    EXPECT_TRUE(HasEvent("Click_RewardAds_ShopUI", "Count", 1));

    // Read before the reward, so that a later draw cannot change the expected payment. The granted
    // amount of 1 does not set the payout; the offer does.
    const int offer = shop->adsCoinsNum;
    posts.posts.clear();
    services.ads->video.GrantReward("coins", 1);
    Frames(1);
    // Compares the whole balance, not a difference, so it relies on the test starting with no
    // coins.
    EXPECT_EQ(GameData::Instance().UserCoin(), offer);
    ASSERT_FALSE(posts.posts.empty());
    EXPECT_EQ(posts.posts[0].name, GameConfig::M_COINS_TIP_NUMBER);
    // The post carries the int 10 and not the offer; any_cast throws if the payload has another
    // type.
    EXPECT_EQ(std::any_cast<int>(posts.posts[0].data), 10);
    Time::SetTimeScale(1);
}

TEST_F(ShopTest, ClosingPostsNothing) {
    Open();
    // Drops whatever opening the shop posted, leaving just the posts made by closing.
    posts.posts.clear();
    shop->OnClickClose();
    EXPECT_FALSE(shop->IsShowing());
    // The message is evaluated only when the check fails, which means a post exists and front() is
    // valid.
    EXPECT_TRUE(posts.posts.empty()) << posts.posts.front().name;
}

using SettingsTest = Garage;

TEST_F(SettingsTest, SettingsHideTheGarageAndCloseBringsItBack) {
    BuildAndStart();
    canvas->OnClickSet();
    EXPECT_TRUE(settingUI->IsShowing());
    EXPECT_FALSE(canvas->gameObject().activeSelf());
    EXPECT_EQ(Events("Click_Set"), 1);
    posts.posts.clear();
    settingUI->OnClickClose();
    EXPECT_FALSE(settingUI->IsShowing());
    EXPECT_EQ(posts.Count(GameConfig::M_HIDE_SETUI), 1);
    EXPECT_TRUE(canvas->gameObject().activeSelf());
}

TEST_F(SettingsTest, MusicSwitchShowsTheAudioManagersStateAndFlipsIt) {
    // Stored before the garage is built, so the first state shown is on and the three presses give
    // off, on, off.
    Prefs::SetBool("IsMusicOn", true);
    BuildAndStart();
    canvas->OnClickSet();
    Frames(1);  // the panel starts the first time it shows
    ASSERT_NE(OrbAudioManager::Instance(), nullptr);
    struct Step {
        bool on;
    };
    const Step steps[] = {{false}, {true}, {false}};
    EXPECT_TRUE(Shown(settingUI->musicOn));
    EXPECT_FALSE(Shown(settingUI->musicOff));
    for (const Step& s : steps) {
        settingUI->OnClickMusic();
        EXPECT_EQ(OrbAudioManager::Instance()->IsMusicOn(), s.on);
        // The default is the opposite of the expected value, so a missing key fails too: when off
        // is expected, an unsaved switch would read as on.
        EXPECT_EQ(Prefs::GetBool("IsMusicOn", !s.on), s.on) << "the switch persists";
        EXPECT_EQ(Shown(settingUI->musicOn), s.on);
        EXPECT_EQ(Shown(settingUI->musicOff), !s.on);
    }
}

TEST_F(SettingsTest, RateOpensTheStorePageOnceAndShareAndRateAreLogged) {
    BuildAndStart();
    // Called without opening the panel first, so rating and sharing must work before it has ever
    // been shown.
    settingUI->OnClickEvalution();
    EXPECT_EQ(services.urls->opened.size(), 1u);
    EXPECT_TRUE(HasEvent("Click_Rate", "count", 1));
    settingUI->OnClickShare();
    EXPECT_TRUE(HasEvent("Click_Share", "count", 1));
}

}  // namespace
}  // namespace rg::game::test
