// The desktop video: loads after its delay, fails at its rate, and pays the
// reward only when closed after the countdown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/services/ads/DesktopMobileAds.h"

namespace rg::game {
namespace {

// Writes down the video's events as words, in the order they are raised. The handlers capture
// this, so a Recorder must not be copied or moved and has to live as long as the video can still
// raise events.
struct Recorder {
    explicit Recorder(RewardBasedVideoAd& video) {
        video.OnAdLoaded.Add(
            [this](const void*, const AdEventArgs&) { events.push_back("loaded"); });
        video.OnAdFailedToLoad.Add(
            [this](const void*, const AdFailedToLoadEventArgs&) { events.push_back("failed"); });
        video.OnAdOpening.Add(
            [this](const void*, const AdEventArgs&) { events.push_back("opening"); });
        video.OnAdStarted.Add(
            [this](const void*, const AdEventArgs&) { events.push_back("started"); });
        video.OnAdRewarded.Add(
            [this](const void*, const Reward& r) { events.push_back("rewarded " + r.Type); });
        video.OnAdClosed.Add(
            [this](const void*, const AdEventArgs&) { events.push_back("closed"); });
    }
    std::vector<std::string> events;
};

// Loading takes 1 s and the countdown 5 s in these tests. Time comes only from the values passed
// to Pump, so nothing really waits.
DesktopAdSettings Settings(double failRate = 0, bool closeByItself = false) {
    DesktopAdSettings s;
    s.loadDelaySeconds = 1.0;
    s.countdownSeconds = 5.0;
    s.failRate = failRate;
    s.closeByItself = closeByItself;
    return s;
}

TEST(DesktopAds, VideoLoadsAfterItsDelay) {
    DesktopRewardBasedVideo video(Settings());
    Recorder r(video);
    // Sets the video's clock to 10 before the load, so the one second delay ends at 11 and the
    // pump at 10.5 is too early.
    video.Pump(10.0);
    video.LoadAd({}, "unit");
    video.Pump(10.5);
    EXPECT_FALSE(video.IsLoaded());
    video.Pump(11.0);
    EXPECT_TRUE(video.IsLoaded());
    EXPECT_EQ(r.events, (std::vector<std::string>{"loaded"}));
}

TEST(DesktopAds, FailRateOneAlwaysFailsAndZeroNever) {
    // The two extreme rates leave nothing to chance, so five loads in a row must all end the same
    // way.
    for (const double rate : {0.0, 1.0}) {
        DesktopRewardBasedVideo video(Settings(rate));
        Recorder r(video);
        for (int i = 0; i < 5; ++i) {
            video.LoadAd({}, "unit");
            // Pumps fall at 1.5, 3.5, 5.5 and so on. Each is two seconds after the previous one,
            // so the load started just before it has passed its delay.
            video.Pump(i * 2.0 + 1.5);
        }
        const std::string expected = rate == 0 ? "loaded" : "failed";
        EXPECT_EQ(r.events, std::vector<std::string>(5, expected)) << rate;
    }
}

// Closing at a time after showing: what the game is told.
struct CloseCase {
    // Seconds between Show and the press on close.
    double closeAfter;
    std::vector<std::string> expected;
};

TEST(DesktopAds, ClosingEarnsTheRewardOnlyAfterTheCountdown) {
    const CloseCase cases[] = {
        {0.0, {"loaded", "opening", "started", "closed"}},
        {4.9, {"loaded", "opening", "started", "closed"}},
        {5.0, {"loaded", "opening", "started", "rewarded coins", "closed"}},
        {9.0, {"loaded", "opening", "started", "rewarded coins", "closed"}},
    };
    for (const CloseCase& c : cases) {
        DesktopRewardBasedVideo video(Settings());
        Recorder r(video);
        video.LoadAd({}, "unit");
        video.Pump(1.0);
        video.Show();
        EXPECT_TRUE(video.isShowing());
        // Showing uses up the loaded video.
        EXPECT_FALSE(video.IsLoaded());
        EXPECT_DOUBLE_EQ(video.secondsLeft(), 5.0);
        // The video was shown at 1.0, so 4.9 means a close at 5.9, a tenth too early, and 5.0
        // means a close at 6.0, where the boundary itself already earns the reward.
        video.Pump(1.0 + c.closeAfter);
        video.PressClose();
        EXPECT_FALSE(video.isShowing());
        EXPECT_EQ(r.events, c.expected) << "closed after " << c.closeAfter;
    }
}

TEST(DesktopAds, WithoutAWindowTheOverlayClosesItselfWhenWatched) {
    // The second argument turns on closeByItself, so no PressClose is needed.
    DesktopRewardBasedVideo video(Settings(0, true));
    Recorder r(video);
    video.LoadAd({}, "unit");
    video.Pump(1.0);
    video.Show();
    // Shown at 1.0, the video has run 4.5 of its 5 seconds here and is finished at 6.0.
    video.Pump(5.5);
    EXPECT_TRUE(video.isShowing());
    video.Pump(6.0);
    EXPECT_FALSE(video.isShowing());
    EXPECT_EQ(r.events.back(), "closed");
    // The reward must come directly before the close.
    EXPECT_EQ(r.events[r.events.size() - 2], "rewarded coins");
}

TEST(DesktopAds, ShowWithoutALoadedVideoDoesNothing) {
    DesktopRewardBasedVideo video(Settings());
    Recorder r(video);
    video.Show();
    // Closing while nothing is showing raises no event either.
    video.PressClose();
    EXPECT_TRUE(r.events.empty());
    EXPECT_FALSE(video.isShowing());
}

}  // namespace
}  // namespace rg::game
