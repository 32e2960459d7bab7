// The desktop video seen through OrbAdmob: the overlay counts down, and its
// close button pays the reward only once the countdown has run out.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "game/services/ads/DesktopAdOverlay.h"
#include "game/services/ads/DesktopMobileAds.h"
#include "tests/game/services/ServiceFixture.h"

namespace rg::game {
namespace {

// Runs the real desktop video behind OrbAdmob with a short load delay and countdown, and opens the
// overlay from the video's onShow hook.
class DesktopAdOverlayTest : public test::ServiceFixture {
  protected:
    void SetUp() override {
        ServiceFixture::SetUp();
        DesktopAdSettings settings;
        settings.loadDelaySeconds = 0.5;
        settings.countdownSeconds = 2.0;
        auto ads = std::make_unique<DesktopMobileAds>(settings);
        // The pointer is taken before ownership moves to Services, so it is good only while these
        // backends stay installed.
        desktop = ads.get();
        desktop->video().onShow = [](DesktopRewardBasedVideo& v) { DesktopAdOverlay::Open(v); };
        ServiceBackends set;
        set.ads = std::move(ads);
        Services::Install(std::move(set));
        closed = CountPosts(OrbAdmob::M_ADMOB_CLOSE_REWARD);
        admob = OrbAdmob::Instance();
        admob->Initial();
        // At about 60 frames a second this is some 0.67 s, past the 0.5 s delay.
        Frame(40);  // past the load delay
        ASSERT_TRUE(admob->IsVedioLoaded());
    }
    // Looked up afresh on each call, and null once the overlay has gone.
    DesktopAdOverlay* Overlay() { return engine().FindObjectOfType<DesktopAdOverlay>(); }
    ui::Button* CloseButton() { return engine().FindObjectOfType<ui::Button>(); }

    DesktopMobileAds* desktop = nullptr;
    OrbAdmob* admob = nullptr;
    std::shared_ptr<int> closed;
};

TEST_F(DesktopAdOverlayTest, ClosingEarlyPaysNothing) {
    int rewards = 0;
    // Counts any call, whatever its argument, so a count of 0 means the callback was never run.
    admob->WatchAds([&](bool) { ++rewards; });
    Frame();
    ASSERT_NE(Overlay(), nullptr);
    EXPECT_EQ(Overlay()->caption(), "Reward in 2 s");
    // About half a second has passed and roughly 1.5 s remain; the caption still says 2, so it
    // rounds up.
    Frame(30);
    EXPECT_EQ(Overlay()->caption(), "Reward in 2 s");
    ASSERT_NE(CloseButton(), nullptr);
    CloseButton()->Press();
    Frame(2);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(*closed, 1);
    EXPECT_EQ(Overlay(), nullptr) << "the overlay goes with the video";
    Frame(40);
    EXPECT_TRUE(admob->IsVedioLoaded()) << "the close started the next load";
}

TEST_F(DesktopAdOverlayTest, ClosingAfterTheCountdownPaysTheReward) {
    int rewards = 0;
    // Here a call counts only when it reports a finished video.
    admob->WatchAds([&](bool finished) { rewards += finished ? 1 : 0; });
    Frame(125);  // just over two seconds of real time
    ASSERT_NE(Overlay(), nullptr);
    EXPECT_EQ(Overlay()->caption(), "Reward earned - close the video");
    CloseButton()->Press();
    Frame(2);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(*closed, 1);
}

}  // namespace
}  // namespace rg::game
