#pragma once
// The advertising service's one shared rewarded-video object: load with a
// request and a unit id, ask whether a video is ready, show it, and seven
// events. The service owns it for the whole run.
#include <string>

#include "game/services/ads/AdEvent.h"
#include "game/services/ads/AdRequest.h"

namespace rg::game {

class RewardBasedVideoAd {
  public:
    virtual ~RewardBasedVideoAd() = default;

    virtual void LoadAd(const AdRequest& request, const std::string& adUnitId) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;

    AdEvent<AdEventArgs> OnAdLoaded;
    AdEvent<AdFailedToLoadEventArgs> OnAdFailedToLoad;
    AdEvent<AdEventArgs> OnAdOpening;
    AdEvent<AdEventArgs> OnAdStarted;
    AdEvent<Reward> OnAdRewarded;
    AdEvent<AdEventArgs> OnAdClosed;
    AdEvent<AdEventArgs> OnAdLeavingApplication;
};

}  // namespace rg::game
