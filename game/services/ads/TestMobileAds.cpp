/*
 * Stands in for the advertising service under a test's control. Requests from the game are only
 * recorded, and each driver method raises the matching event on the thread that calls it. No order
 * is enforced between the drivers, so a test can also play unusual sequences.
 */
#include "game/services/ads/TestMobileAds.h"

namespace rg::game {

void TestRewardBasedVideo::LoadAd(const AdRequest& request, const std::string& adUnitId) {
    std::lock_guard lock(mutex_);
    loads_.push_back({request, adUnitId});
}

void TestRewardBasedVideo::Show() {
    // Tests and clears the flag in one step, so one completed load allows one counted show, even
    // with calls from two threads.
    if (!loaded_.exchange(false)) return;
    ++shows_;
}

void TestRewardBasedVideo::CompleteLoad() {
    // Set before the event, so a handler may call Show() straight away.
    loaded_ = true;
    OnAdLoaded.Invoke(this, AdEventArgs{});
}

void TestRewardBasedVideo::FailLoad(const std::string& message) {
    loaded_ = false;
    AdFailedToLoadEventArgs args;
    args.Message = message;
    OnAdFailedToLoad.Invoke(this, args);
}

void TestRewardBasedVideo::Open() { OnAdOpening.Invoke(this, AdEventArgs{}); }

void TestRewardBasedVideo::Start() { OnAdStarted.Invoke(this, AdEventArgs{}); }

void TestRewardBasedVideo::GrantReward(const std::string& type, double amount) {
    Reward reward;
    reward.Type = type;
    reward.Amount = amount;
    OnAdRewarded.Invoke(this, reward);
}

void TestRewardBasedVideo::Close() { OnAdClosed.Invoke(this, AdEventArgs{}); }

void TestRewardBasedVideo::LeaveApplication() {
    OnAdLeavingApplication.Invoke(this, AdEventArgs{});
}

std::vector<TestRewardBasedVideo::Load> TestRewardBasedVideo::loads() const {
    std::lock_guard lock(mutex_);
    return loads_;
}

void TestMobileAds::Initialize(std::function<void()> onInitialized) {
    ++initializeCalls;
    onInitialized_ = std::move(onInitialized);
}

void TestMobileAds::CompleteInitialize() {
    // The completion is kept, so calling this twice runs it twice.
    if (onInitialized_) onInitialized_();
}

}  // namespace rg::game
