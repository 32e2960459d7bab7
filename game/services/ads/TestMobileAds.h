#pragma once
// Advertising backend for tests: it records what the game asked for and does
// nothing by itself; the test decides when a load completes or fails, when
// a reward arrives and when the video closes, in any order and from any
// thread.
#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "game/services/ads/MobileAds.h"

namespace rg::game {

class TestRewardBasedVideo : public RewardBasedVideoAd {
  public:
    struct Load {
        AdRequest request;
        std::string adUnitId;
    };

    void LoadAd(const AdRequest& request, const std::string& adUnitId) override;
    bool IsLoaded() const override { return loaded_; }
    void Show() override;

    // Driven by the test.
    void CompleteLoad();
    void FailLoad(const std::string& message);
    void Open();
    void Start();
    void GrantReward(const std::string& type, double amount);
    void Close();
    void LeaveApplication();

    std::vector<Load> loads() const;
    int showCount() const { return shows_; }

  private:
    mutable std::mutex mutex_;
    std::vector<Load> loads_;
    std::atomic<bool> loaded_{false};
    std::atomic<int> shows_{0};
};

class TestMobileAds : public MobileAds {
  public:
    void Initialize(std::function<void()> onInitialized) override;
    void SetiOSAppPauseOnBackground(bool pause) override { pauseOnBackground = pause; }
    RewardBasedVideoAd& RewardBasedVideo() override { return video; }

    // Runs the completion handed to Initialize.
    void CompleteInitialize();

    TestRewardBasedVideo video;
    int initializeCalls = 0;
    bool pauseOnBackground = false;

  private:
    std::function<void()> onInitialized_;
};

}  // namespace rg::game
