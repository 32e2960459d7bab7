#pragma once
// Advertising backend for desktop builds. A requested video "loads" after a
// short delay (and fails now and then, if configured); showing it puts up a
// full-screen overlay with a countdown and a close button. Closing after the
// countdown has run out earns the reward; closing early does not.
//
// Time is the game's real (unscaled) clock handed to Pump(), so the video
// runs while the battle is paused and headless runs are reproducible.
#include <functional>
#include <random>
#include <string>

#include "game/services/ads/MobileAds.h"

namespace rg::game {

struct DesktopAdSettings {
    double loadDelaySeconds = 1.0;
    double failRate = 0.0;  // 0..1: share of loads that fail
    double countdownSeconds = 5.0;
    // Without a window nobody can press close: the overlay closes itself
    // once the countdown has run out (a watched video).
    bool closeByItself = false;
    unsigned seed = 1;
    std::string rewardType = "coins";
    double rewardAmount = 1;
};

class DesktopRewardBasedVideo : public RewardBasedVideoAd {
  public:
    enum class State { Idle, Loading, Loaded, Showing };

    explicit DesktopRewardBasedVideo(DesktopAdSettings settings);

    void LoadAd(const AdRequest& request, const std::string& adUnitId) override;
    bool IsLoaded() const override { return state_ == State::Loaded; }
    void Show() override;

    void Pump(double now);
    // The overlay's close button.
    void PressClose();

    State state() const { return state_; }
    bool isShowing() const { return state_ == State::Showing; }
    // Seconds until closing earns the reward (0 once it does).
    double secondsLeft() const;
    const DesktopAdSettings& settings() const { return settings_; }

    // Called when a video starts showing (the app puts up the overlay).
    std::function<void(DesktopRewardBasedVideo&)> onShow;

  private:
    DesktopAdSettings settings_;
    std::mt19937 rng_;
    State state_ = State::Idle;
    double now_ = 0;
    double loadDue_ = 0;
    double shownAt_ = 0;
};

class DesktopMobileAds : public MobileAds {
  public:
    explicit DesktopMobileAds(DesktopAdSettings settings = {}) : video_(settings) {}

    void Initialize(std::function<void()> onInitialized) override;
    void SetiOSAppPauseOnBackground(bool) override {}
    RewardBasedVideoAd& RewardBasedVideo() override { return video_; }
    void Pump(double unscaledNow) override { video_.Pump(unscaledNow); }

    DesktopRewardBasedVideo& video() { return video_; }

  private:
    DesktopRewardBasedVideo video_;
};

}  // namespace rg::game
