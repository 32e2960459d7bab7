/*
 * Sells nothing for money: it pays random amounts of coins for watching a rewarded video. Create
 * loads the panel, subscribes it to the bus and hides it; from then on messages open it, refresh
 * the offer and recolour the button. A click arms a short countdown that Update runs down before
 * the video is requested, and the callback of the video pays the coins.
 */
#include "game/menu/ShopUI.h"

#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/player/CoinsCon.h"
#include "game/core/config/GameConfig.h"
#include "game/core/events/OrbEvents.h"
#include "game/core/progress/GameData.h"
#include "game/menu/MenuCommon.h"
#include "game/services/OrbAdmob.h"

namespace rg::game {

bool ShopUI::VedioLoaded() { return menu::VedioLoaded(); }

ShopUI* ShopUI::Create() {
    constexpr const char* kTemplate = "Shop/ShopUI";
    auto tmpl = Resources::Load<Template>(kTemplate);
    GameObject* obj = tmpl ? Instantiate(tmpl) : nullptr;
    ShopUI* shop = obj ? obj->GetComponentInChildren<ShopUI>(true) : nullptr;
    if (!shop) {
        log::Warn("shop panel template {} is missing or has no ShopUI", kTemplate);
        return nullptr;
    }
    // Subscribing cannot wait for Start, which runs only once the panel is shown: the message that
    // shows it would find no listener.
    shop->InitData();
    shop->HideUI();
    return shop;
}

void ShopUI::InitData() {
    OrbEvents& bus = OrbEvents::Instance();
    bus.AddAction(GameConfig::M_SHOW_SHOP, this, &ShopUI::ShowUI);
    bus.AddAction(ForeignMessages::M_ADS_REWARD_LOADED, this, &ShopUI::OnRewardLoaded);
    bus.AddAction(OrbAdmob::M_ADMOB_CLOSE_REWARD, this, &ShopUI::OnRewardClosed);
}

void ShopUI::Start() {
    // The panel starts the first time it is shown; its coin counter flies
    // coins in the panel's own canvas.
    if (tipCoins) tipCoins->InitData(menu::CanvasCameraOf(*this));
}

// Also redraws the offer while the panel is open, so the amount on screen can change without a
// click.
void ShopUI::OnRewardLoaded() {
    FreeAdsButtonImage(true);
    DrawOffer();
}

// Asks again whether a video is ready, since the one just closed may have no successor yet.
void ShopUI::OnRewardClosed() { FreeAdsButtonImage(VedioLoaded()); }

void ShopUI::ShowUI() {
    if (tipCoins) tipCoins->RestData();
    FreeAdsButtonImage(VedioLoaded());
    gameObject().SetActive(true);
    DrawOffer();
}

void ShopUI::HideUI() { gameObject().SetActive(false); }

bool ShopUI::IsShowing() const { return gameObject().activeInHierarchy(); }

void ShopUI::OnClickClose() {
    HideUI();
    menu::PlayEffect(GameConfig::EffectBtn);
}

void ShopUI::OnClickCloseTip() {
    menu::SetShown(noAdsTipObject.get(), false);
    menu::PlayEffect(GameConfig::EffectBtn);
}

void ShopUI::OnClickFreeCoins() {
    menu::PlayEffect(GameConfig::EffectBtn);
    if (!VedioLoaded()) {
        log::Info("广告视频还没有准备好~~~~");
        menu::SetShown(noAdsTipObject.get(), true);
        return;
    }
    // A second click inside the delay starts it again; one video follows.
    beginVedioTime = kVedioDelay;
    isBeginVedio = true;
}

void ShopUI::Update() {
    if (!isBeginVedio) return;
    // The video begins on the first frame that takes the rest below zero. With frames of 0.03 s,
    // 0.2 falls to 0.02 after six frames and to -0.01 on the seventh.
    beginVedioTime -= Time::unscaledDeltaTime();
    if (beginVedioTime < 0) {
        // Cleared first, so one countdown leads to one request.
        isBeginVedio = false;
        BeginVedio();
    }
}

void ShopUI::BeginVedio() {
    menu::EventCustom("Click_RewardAds_ShopUI", "Count", 1);
    OrbAdmob* admob = OrbAdmob::Instance();
    if (!admob) return;
    Ref<ShopUI> self(this);
    // Copied now because the panel may no longer exist when the callback runs.
    const int offerAtStart = adsCoinsNum;
    admob->WatchAds(OrbAdmob::Once([self, offerAtStart](bool) {
        // The player watched the video: the coins are paid even if the
        // panel has gone with its scene meanwhile (then at the offer the
        // video was started for).
        ShopUI* shop = self.get();
        // A living panel pays its current offer. If the video began at 900 and a newly loaded one
        // redrew the offer as 950, 950 is paid; with the panel gone, 900.
        PayWithCoinTip(shop ? shop->adsCoinsNum : offerAtStart, 10);
        if (shop) shop->FreeAdsButtonImage(VedioLoaded());
    }));
}

void ShopUI::FreeAdsButtonImage(bool isEnable) {
    if (!adsButton) return;
    ui::Image* image = adsButton->GetComponent<ui::Image>();
    if (image) image->SetColor(isEnable ? Color(1, 1, 1, 1) : Color(0.5f, 0.5f, 0.5f, 1));
}

void ShopUI::DrawOffer() {
    // The upper bound is excluded, so the largest offer is 998.
    adsCoinsNum = Random::Range(kOfferMin, kOfferEnd);
    if (adsCoinText) adsCoinText->SetText(std::to_string(adsCoinsNum));
}

}  // namespace rg::game
