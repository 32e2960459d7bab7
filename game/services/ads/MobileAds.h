#pragma once
// The advertising service as the game uses it: initialise once with a
// completion, the iOS option that pauses the app while a full-screen advert
// shows, and the shared rewarded-video object.
#include <functional>

#include "game/services/ads/RewardBasedVideoAd.h"

namespace rg::game {

class MobileAds {
  public:
    virtual ~MobileAds() = default;

    virtual void Initialize(std::function<void()> onInitialized) = 0;
    virtual void SetiOSAppPauseOnBackground(bool pause) = 0;
    virtual RewardBasedVideoAd& RewardBasedVideo() = 0;

    // Called once per frame by the game's advert wrapper with the real
    // (unscaled) game clock; backends that simulate time advance here.
    virtual void Pump(double /*unscaledNow*/) {}
};

}  // namespace rg::game
