/*
 * Simulates a rewarded video as a small state machine: LoadAd starts the delay, Pump turns it into
 * Loaded or back to Idle, Show starts the countdown and PressClose ends it. Time moves only
 * through Pump, and events are raised inside the call that causes them. The state changes before
 * its events go out, so handlers already see the new one.
 */
#include "game/services/ads/DesktopMobileAds.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace rg::game {

DesktopRewardBasedVideo::DesktopRewardBasedVideo(DesktopAdSettings settings)
    : settings_(std::move(settings)), rng_(settings_.seed) {}

void DesktopRewardBasedVideo::LoadAd(const AdRequest&, const std::string& adUnitId) {
    if (state_ == State::Showing) return;  // the showing video closes first
    state_ = State::Loading;
    // Counted from the last pumped time: at 10 with a delay of 1, the load is due at 11. Loading
    // again restarts the wait and gives up a video that was ready.
    loadDue_ = now_ + settings_.loadDelaySeconds;
    log::Info("desktop ads: loading a video for unit '{}'", adUnitId);
}

void DesktopRewardBasedVideo::Show() {
    if (state_ != State::Loaded) return;
    state_ = State::Showing;
    shownAt_ = now_;
    if (onShow) onShow(*this);
    OnAdOpening.Invoke(this, AdEventArgs{});
    OnAdStarted.Invoke(this, AdEventArgs{});
}

double DesktopRewardBasedVideo::secondsLeft() const {
    if (state_ != State::Showing) return 0;
    return std::max(0.0, settings_.countdownSeconds - (now_ - shownAt_));
}

void DesktopRewardBasedVideo::Pump(double now) {
    now_ = now;
    if (state_ == State::Loading && now_ >= loadDue_) {
        // The draw lies in [0, 1), so a rate of 0 never fails and 1 always does.
        const bool fail = std::uniform_real_distribution<double>(0, 1)(rng_) < settings_.failRate;
        if (fail) {
            state_ = State::Idle;
            AdFailedToLoadEventArgs args;
            args.Message = "No fill (desktop video service)";
            OnAdFailedToLoad.Invoke(this, args);
        } else {
            state_ = State::Loaded;
            OnAdLoaded.Invoke(this, AdEventArgs{});
        }
    }
    if (state_ == State::Showing && settings_.closeByItself && secondsLeft() <= 0) PressClose();
}

void DesktopRewardBasedVideo::PressClose() {
    if (state_ != State::Showing) return;
    // Read before the state changes: secondsLeft() is 0 outside Showing, so an early close would
    // otherwise count as watched.
    const bool watched = secondsLeft() <= 0;
    state_ = State::Idle;
    if (watched) {
        Reward reward;
        reward.Type = settings_.rewardType;
        reward.Amount = settings_.rewardAmount;
        OnAdRewarded.Invoke(this, reward);
    }
    OnAdClosed.Invoke(this, AdEventArgs{});
}

void DesktopMobileAds::Initialize(std::function<void()> onInitialized) {
    if (onInitialized) onInitialized();
}

}  // namespace rg::game
