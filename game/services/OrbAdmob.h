#pragma once
// The game's one door to rewarded video adverts. It keeps one video loaded,
// shows it on request and hands the service's reward report to the callback
// of the latest WatchAds that showed a video. It grants nothing itself; it
// announces a finished load (M_ADS_REWARD_LOADED) and every close
// (M_ADMOB_CLOSE_REWARD) on the message bus.
//
// The service's events may arrive on any thread: they are queued and the
// handlers run in this component's Update, on the frame-loop thread.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/core/events/OrbSingletonMono.h"
#include "game/services/MainThreadQueue.h"
#include "game/services/ads/MobileAds.h"

namespace rg::game {

class OrbAdmob : public OrbSingletonMono<OrbAdmob> {
  public:
    static constexpr const char* M_ADMOB_CLOSE_REWARD = "M_ADMOB_CLOSE_REWARD";

    void Initial() override;
    bool IsVedioLoaded();
    void CheckVedioIsLoaded();
    void WatchAds(std::function<void(bool)> _ac);
    // `reward`, made to run at most once. The service may report one video's
    // reward twice, and the stored callback stays set for stray reports
    // later on: a callback that pays or grants is wrapped in this.
    static std::function<void(bool)> Once(std::function<void(bool)> reward);

    RewardBasedVideoAd* rewardBasedVideo = nullptr;  // owned by the ads backend (ads_)
    bool isInit = false;
    std::function<void(bool)> finishRewardAds;

  protected:
    void Update() override;
    void OnDestroy() override;

  private:
    void InitialRewardBasedVideo();
    void RequestRewardBasedVideo();
    AdRequest GetAdRequest() const;

    void HandleRewardBasedVideoLoaded(const void* sender, const AdEventArgs& args);
    void HandleRewardBasedVideoFailedToLoad(const void* sender,
                                            const AdFailedToLoadEventArgs& args);
    void HandleRewardBasedVideoOpened(const void* sender, const AdEventArgs& args);
    void HandleRewardBasedVideoStarted(const void* sender, const AdEventArgs& args);
    void HandleRewardBasedVideoRewarded(const void* sender, const Reward& args);
    void HandleRewardBasedVideoClosed(const void* sender, const AdEventArgs& args);
    void HandleRewardBasedVideoLeftApplication(const void* sender, const AdEventArgs& args);

    // Subscribes `handler` so that it runs on the frame-loop thread.
    template <class Args>
    void Subscribe(AdEvent<Args>& event, void (OrbAdmob::*handler)(const void*, const Args&));

    MobileAds* ads_ = nullptr;  // the installed backend, owned by Services
    std::shared_ptr<MainThreadQueue> queue_ = std::make_shared<MainThreadQueue>();
    std::vector<std::function<void()>> unsubscribe_;
};

}  // namespace rg::game
