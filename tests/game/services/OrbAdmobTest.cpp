/*
 * Drives the OrbAdmob singleton against a test rewarded-video backend and checks the loads, shows,
 * bus posts and reward callbacks that result. A test plays the ad service's part by completing or
 * failing a load, granting a reward or closing the video, and the handlers' effects appear only
 * after Frame() has run the engine loop. Initial() starts the first load and a close starts
 * another, so the expected load counts build up from one.
 */
#include <gtest/gtest.h>

#include <thread>

#include "game/core/config/DeploymentConfig.h"
#include "game/core/config/GameConfig.h"
#include "game/core/config/OrbConfig.h"
#include "tests/game/services/ServiceFixture.h"

namespace rg::game {
namespace {

// Leaves each test with Initial() done and one load pending, so nothing can be shown until
// LoadVideo() completes it.
class OrbAdmobTest : public test::ServiceFixture {
  protected:
    // The base SetUp must run first, because it resets the game state and installs the backends
    // used here. The counters are registered before Initial(), so they also catch anything posted
    // during it.
    void SetUp() override {
        ServiceFixture::SetUp();
        loaded = CountPosts(ForeignMessages::M_ADS_REWARD_LOADED);
        closed = CountPosts(OrbAdmob::M_ADMOB_CLOSE_REWARD);
        admob = OrbAdmob::Instance();
        ASSERT_NE(admob, nullptr);
        admob->Initial();
    }
    TestRewardBasedVideo& video() { return services.ads->video; }
    // Completes the pending load and lets the handler run.
    void LoadVideo() {
        video().CompleteLoad();
        Frame();
    }

    OrbAdmob* admob = nullptr;
    std::shared_ptr<int> loaded, closed;
};

TEST_F(OrbAdmobTest, InitialSetsUpTheServiceOnceAndStartsOneLoad) {
    EXPECT_EQ(services.ads->initializeCalls, 1);
    EXPECT_TRUE(services.ads->pauseOnBackground);
    ASSERT_EQ(video().loads().size(), 1u);
    EXPECT_EQ(video().loads()[0].adUnitId, OrbConfig::AdmobReward());
    EXPECT_EQ(video().loads()[0].request.testDevices,
              std::vector<std::string>{DeploymentConfig::Current().testDeviceId});
    EXPECT_EQ(video().OnAdLoaded.size(), 1u);
    EXPECT_EQ(video().OnAdLeavingApplication.size(), 1u);

    // Handler counts are checked as well as calls: a second subscription would make one ad event
    // run its handler twice.
    admob->Initial();  // a second call does nothing
    EXPECT_EQ(services.ads->initializeCalls, 1);
    EXPECT_EQ(video().loads().size(), 1u);
    EXPECT_EQ(video().OnAdLoaded.size(), 1u);
    EXPECT_EQ(video().OnAdRewarded.size(), 1u);
}

TEST_F(OrbAdmobTest, LoadedVideoIsAnnouncedAndShownOnRequest) {
    EXPECT_FALSE(admob->IsVedioLoaded());
    LoadVideo();
    EXPECT_TRUE(admob->IsVedioLoaded());
    EXPECT_EQ(*loaded, 1);

    bool rewarded = false;
    admob->WatchAds([&](bool finished) { rewarded = finished; });
    EXPECT_EQ(video().showCount(), 1);
    // Showing uses up the loaded video, so the flag drops at once, before the reward or the close.
    EXPECT_FALSE(admob->IsVedioLoaded());
    video().GrantReward("coins", 2.5);
    video().Close();
    Frame();
    EXPECT_TRUE(rewarded);
    EXPECT_EQ(*closed, 1);
    EXPECT_EQ(video().loads().size(), 2u) << "a close starts the next load";
    EXPECT_TRUE(logs.Contains("HandleRewardBasedVideoRewarded event received for 2.5 coins"));
    EXPECT_TRUE(logs.Contains("admob关闭咯::::::"));
}

TEST_F(OrbAdmobTest, WatchAdsWithNothingLoadedDoesNothingAtAll) {
    int calls = 0;
    admob->WatchAds([&](bool) { ++calls; });
    video().GrantReward("coins", 1);  // a stray report: no callback is stored
    Frame();
    EXPECT_EQ(video().showCount(), 0);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(admob->finishRewardAds);
    EXPECT_EQ(*closed, 0);
    // The single load is the one Initial() started in SetUp.
    EXPECT_EQ(video().loads().size(), 1u) << "no load is started";
    EXPECT_TRUE(logs.Contains("HandleRewardBasedVideoRewarded event received for 1 coins"));
}

TEST_F(OrbAdmobTest, OnlyTheLatestShownCallbackIsRewarded) {
    int first = 0, second = 0;
    LoadVideo();
    admob->WatchAds([&](bool) { ++first; });
    video().GrantReward("coins", 1);
    video().Close();
    Frame();
    // Completes the load that the first close started; without it the second WatchAds would find
    // nothing loaded and would not store its callback.
    LoadVideo();
    admob->WatchAds([&](bool) { ++second; });
    video().GrantReward("coins", 1);
    video().Close();
    Frame();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    // The stored callback stays set: a later stray report reaches it again.
    video().GrantReward("coins", 1);
    Frame();
    EXPECT_EQ(second, 2);
    EXPECT_EQ(first, 1);
}

TEST_F(OrbAdmobTest, CloseWithoutRewardStartsANewLoadAndCallsNothing) {
    LoadVideo();
    int calls = 0;
    admob->WatchAds([&](bool) { ++calls; });
    video().Close();
    Frame();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(*closed, 1);
    EXPECT_EQ(video().loads().size(), 2u);
}

TEST_F(OrbAdmobTest, RewardAfterTheCloseStillReachesTheCallback) {
    LoadVideo();
    bool rewarded = false;
    // Starts at -1 so that a callback that never ran differs from one that ran before the close
    // was counted (0) or after it (1).
    int closesSeenByCallback = -1;
    admob->WatchAds([&](bool finished) {
        rewarded = finished;
        closesSeenByCallback = *closed;
    });
    video().Close();
    Frame();
    EXPECT_FALSE(rewarded);
    video().GrantReward("coins", 1);  // e.g. 0.2 s later
    Frame();
    EXPECT_TRUE(rewarded);
    EXPECT_EQ(closesSeenByCallback, 1);
}

TEST_F(OrbAdmobTest, FailedFirstLoadIsLoggedAndCheckStartsAnotherLoad) {
    video().FailLoad("No fill");
    Frame();
    EXPECT_FALSE(admob->IsVedioLoaded());
    EXPECT_TRUE(logs.Contains("admob视频广告加载失败:No fill"));
    EXPECT_EQ(video().loads().size(), 1u) << "a failure starts no retry";
    admob->CheckVedioIsLoaded();
    // Two loads: the failed one from Initial() and the one this check has just started.
    EXPECT_EQ(video().loads().size(), 2u);
    LoadVideo();
    admob->CheckVedioIsLoaded();  // loaded: nothing to do
    EXPECT_EQ(video().loads().size(), 2u);
}

TEST_F(OrbAdmobTest, EventsFromAnotherThreadWaitForTheFrameLoop) {
    LoadVideo();
    // A default-constructed id stands for no thread, so it doubles as the mark that the callback
    // has not run yet.
    std::thread::id callbackThread;
    admob->WatchAds([&](bool) { callbackThread = std::this_thread::get_id(); });
    std::thread service([&] {
        video().GrantReward("coins", 1);
        video().Close();
    });
    // Joining first makes both events complete and keeps the reads below from racing with the
    // service thread.
    service.join();
    EXPECT_EQ(callbackThread, std::thread::id()) << "ran before the frame loop took it";
    EXPECT_EQ(*closed, 0);
    Frame();
    EXPECT_EQ(callbackThread, std::this_thread::get_id());
    EXPECT_EQ(*closed, 1);
}

}  // namespace
}  // namespace rg::game
