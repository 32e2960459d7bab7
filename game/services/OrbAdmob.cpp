/*
 * Initial binds the component to the installed ads backend, subscribes to its video events and
 * requests the first video. An event is turned into a task on queue_; Update pumps the backend and
 * then drains that queue, which is where the handlers run. A reward report goes to
 * finishRewardAds, which WatchAds sets, and a close requests the next video. OnDestroy undoes the
 * subscriptions through the closures kept in unsubscribe_.
 */
#include "game/services/OrbAdmob.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/core/config/DeploymentConfig.h"
#include "game/core/config/GameConfig.h"
#include "game/core/config/OrbConfig.h"
#include "game/core/events/OrbEvents.h"
#include "game/services/Services.h"

namespace rg::game {

void OrbAdmob::Initial() {
    // A second pass would subscribe the handlers again, and one reward report would then run the
    // callback twice.
    if (isInit) return;
    isInit = true;
    OrbSingletonMono<OrbAdmob>::Initial();
    ads_ = &Services::Ads();
    ads_->Initialize([] {});
    ads_->SetiOSAppPauseOnBackground(true);
    InitialRewardBasedVideo();
    log::Info("OrbAdmob: advert service initialised");
}

template <class Args>
void OrbAdmob::Subscribe(AdEvent<Args>& event,
                         void (OrbAdmob::*handler)(const void*, const Args&)) {
    // The weak pointer lets an event that arrives after this component's queue is gone be dropped.
    // The task can use a bare this because it runs only when this component drains the queue.
    std::weak_ptr<MainThreadQueue> queue = queue_;
    const int token = event.Add([this, queue, handler](const void* sender, const Args& args) {
        // The arguments are copied: the service may reuse its own.
        if (auto q = queue.lock())
            q->Post([this, handler, sender, args] { (this->*handler)(sender, args); });
    });
    // The closure refers to the backend's own event object, so OnDestroy must run while that
    // backend still exists.
    unsubscribe_.push_back([&event, token] { event.Remove(token); });
}

void OrbAdmob::InitialRewardBasedVideo() {
    rewardBasedVideo = &ads_->RewardBasedVideo();
    Subscribe(rewardBasedVideo->OnAdLoaded, &OrbAdmob::HandleRewardBasedVideoLoaded);
    Subscribe(rewardBasedVideo->OnAdFailedToLoad, &OrbAdmob::HandleRewardBasedVideoFailedToLoad);
    Subscribe(rewardBasedVideo->OnAdOpening, &OrbAdmob::HandleRewardBasedVideoOpened);
    Subscribe(rewardBasedVideo->OnAdStarted, &OrbAdmob::HandleRewardBasedVideoStarted);
    Subscribe(rewardBasedVideo->OnAdRewarded, &OrbAdmob::HandleRewardBasedVideoRewarded);
    Subscribe(rewardBasedVideo->OnAdClosed, &OrbAdmob::HandleRewardBasedVideoClosed);
    Subscribe(rewardBasedVideo->OnAdLeavingApplication,
              &OrbAdmob::HandleRewardBasedVideoLeftApplication);
    RequestRewardBasedVideo();
}

void OrbAdmob::RequestRewardBasedVideo() {
    if (!rewardBasedVideo) return;
    rewardBasedVideo->LoadAd(GetAdRequest(), OrbConfig::AdmobReward());
}

AdRequest OrbAdmob::GetAdRequest() const {
    return AdRequest::Builder().AddTestDevice(DeploymentConfig::Current().testDeviceId).Build();
}

bool OrbAdmob::IsVedioLoaded() { return rewardBasedVideo && rewardBasedVideo->IsLoaded(); }

void OrbAdmob::CheckVedioIsLoaded() {
    // A failed load is only logged and not retried by its handler, so this call is the way to ask
    // again.
    if (!IsVedioLoaded()) RequestRewardBasedVideo();
}

void OrbAdmob::WatchAds(std::function<void(bool)> _ac) {
    // With no video loaded the new callback is discarded without being called, and the one from an
    // earlier video stays stored.
    if (!IsVedioLoaded()) return;
    rewardBasedVideo->Show();
    // Storing the callback after Show is early enough, because a reward report waits in the queue
    // until Update.
    finishRewardAds = std::move(_ac);
}

std::function<void(bool)> OrbAdmob::Once(std::function<void(bool)> reward) {
    // Shared, so that every copy of the callback knows it ran.
    auto ran = std::make_shared<bool>(false);
    return [reward = std::move(reward), ran](bool finished) {
        if (*ran) {
            log::Info("OrbAdmob: this video's reward was given already");
            return;
        }
        *ran = true;
        // The flag is already set here, so a call made from inside the reward stops at the check
        // above. An empty reward also uses up the single run.
        if (reward) reward(finished);
    };
}

void OrbAdmob::Update() {
    // Unscaled time keeps adverts moving while the battle is paused with a time scale of 0.
    // Pumping before the drain lets events raised by the pump be handled in the same frame.
    if (ads_) ads_->Pump(Time::unscaledTime());
    queue_->Drain();
}

void OrbAdmob::OnDestroy() {
    for (auto& unsubscribe : unsubscribe_) unsubscribe();
    unsubscribe_.clear();
    OrbSingletonMono<OrbAdmob>::OnDestroy();
}

void OrbAdmob::HandleRewardBasedVideoLoaded(const void*, const AdEventArgs&) {
    OrbEvents::Instance().PostEvent(ForeignMessages::M_ADS_REWARD_LOADED);
}

void OrbAdmob::HandleRewardBasedVideoFailedToLoad(const void*,
                                                  const AdFailedToLoadEventArgs& args) {
    log::Info("admob视频广告加载失败:{}", args.Message);
}

void OrbAdmob::HandleRewardBasedVideoOpened(const void*, const AdEventArgs&) {}

void OrbAdmob::HandleRewardBasedVideoStarted(const void*, const AdEventArgs&) {}

void OrbAdmob::HandleRewardBasedVideoRewarded(const void*, const Reward& args) {
    log::Info("HandleRewardBasedVideoRewarded event received for {} {}", args.Amount, args.Type);
    if (finishRewardAds) finishRewardAds(true);
}

void OrbAdmob::HandleRewardBasedVideoClosed(const void*, const AdEventArgs& args) {
    RequestRewardBasedVideo();
    log::Info("admob关闭咯::::::{}", args.ToString());
    OrbEvents::Instance().PostEvent(M_ADMOB_CLOSE_REWARD);
}

void OrbAdmob::HandleRewardBasedVideoLeftApplication(const void*, const AdEventArgs&) {}

}  // namespace rg::game
