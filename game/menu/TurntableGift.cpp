#include "game/menu/TurntableGift.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/config/GameConfig.h"
#include "game/core/events/OrbEvents.h"
#include "game/core/progress/GameData.h"
#include "game/core/text/PlayerLanguage.h"
#include "game/menu/GiftCon.h"
#include "game/menu/MenuCommon.h"
#include "game/services/OrbAdmob.h"

namespace rg::game {

using menu::VedioLoaded;

void TurntableGift::Start() {
    turnAccelerate = -0.5f;
    turnSpeedMax = -30;
    turnSlow = -0.5f;
    OrbEvents& bus = OrbEvents::Instance();
    bus.AddAction(ForeignMessages::M_ADS_REWARD_LOADED, this, &TurntableGift::OnAdsRewardLoaded);
    bus.AddAction(GameConfig::M_UI_UPDATE_COIN, this, &TurntableGift::UpdateCoins);
}

void TurntableGift::UpdateCoins() {
    if (coinsText) coinsText->SetText(std::to_string(GameData::Instance().UserCoin()));
}

void TurntableGift::OnAdsRewardLoaded() {
    if (adsButton) adsButton->SetInteractable(true);
}

void TurntableGift::ShowUI(bool isfree) {
    UpdateCoins();
    menu::SetShown(freeButton.get(), isfree);
    menu::SetShown(coinButton.get(), true);
    if (ui::Button* video = adsButton.get()) {
        video->gameObject().SetActive(!isfree);
        video->SetInteractable(VedioLoaded());
    }
    if (OrbAdmob* admob = OrbAdmob::Instance()) admob->CheckVedioIsLoaded();
    useCoin = GameData::Instance().Level() * kCoinsPerLevel;
    if (buttonCoin) buttonCoin->SetText(std::to_string(useCoin));
    isInShowGunTip = false;
    menu::SetShown(gunTip.get(), false);
    gameObject().SetActive(true);
}

void TurntableGift::HideUI() { gameObject().SetActive(false); }

bool TurntableGift::IsShowing() const { return gameObject().activeInHierarchy(); }

void TurntableGift::StartTurn(int price) {
    // The wheel goes on from where the previous spin stopped.
    spinPrice_ = price;
    turnSpeed = 0;
    isInTurn = true;
    turnState = TurnState::ACCELERATE;
}

void TurntableGift::OnClickFreeTurn() {
    if (IsBusy()) return;
    menu::PlayEffect(GameConfig::EffectBtn);
    StartTurn(0);
}

void TurntableGift::OnClickCoinTurn() {
    if (IsBusy()) return;
    menu::PlayEffect(GameConfig::EffectBtn);
    // Paid when the wheel stops, with the prize; nothing else can spend
    // coins while it turns.
    if (GameData::Instance().UserCoin() < useCoin) {
        OrbEvents::Instance().PostEvent(GameConfig::M_SHOW_SHOP);
        return;
    }
    StartTurn(useCoin);
}

void TurntableGift::OnClickAdsTurn() {
    if (IsBusy()) return;
    if (adsButton) adsButton->SetInteractable(false);
    menu::EventCustom("Click_RewardAds_Turntable", "Count", 1);
    menu::PlayEffect(GameConfig::EffectBtn);
    OrbAdmob* admob = OrbAdmob::Instance();
    if (!admob) return;
    Ref<TurntableGift> self(this);
    admob->WatchAds(OrbAdmob::Once([self](bool) {
        menu::EventCustom("Finish_RewardAds_Turntable", "Count", 1);
        TurntableGift* wheel = self.get();
        if (!wheel) return;
        // The button waits for the next loaded video.
        if (wheel->adsButton) wheel->adsButton->SetInteractable(false);
        if (wheel->isInTurn) return;
        // The spin is owed until its prize is stored with the wheel's day: a
        // game stopped while the wheel turns offers it again as a free spin.
        GameData::Instance().Commit(PrefsBatch().SetBool(GiftCon::kTurntableOwedSpin, true));
        wheel->StartTurn(0);
    }));
}

void TurntableGift::Update() {
    if (!isInTurn) return;
    switch (turnState) {
        case TurnState::ACCELERATE:
            turnSpeed += turnAccelerate;
            if (std::fabs(turnSpeed - turnSpeedMax) < 1) {
                turnState = TurnState::STABLE;
                turnSpeed = turnSpeedMax;
                staleTimeCur = Random::Range(kStableTimeMin, kStableTimeMax);
            }
            break;
        case TurnState::STABLE:
            staleTimeCur -= Time::deltaTime();
            if (staleTimeCur < 0) turnState = TurnState::SLOWDOWN;
            break;
        case TurnState::SLOWDOWN:
            turnSpeed -= turnSlow;
            if (std::fabs(turnSpeed) < 1) EndTurn();
            break;
    }
    // The frame that ends the spin still turns the wheel (after the prize
    // was read).
    RotateWheel(turnSpeed);
}

void TurntableGift::RotateWheel(float degrees) {
    if (!turnTran) return;
    Transform& t = turnTran->transform();
    Vec3 e = t.localEulerAngles();
    e.z += degrees;
    t.SetLocalEulerAngles(e);
}

int TurntableGift::WheelAngle() const {
    if (!turnTran) return 0;
    // The rotation read back from the transform may come in any turn and
    // carry rounding noise; a thousandth of a degree keeps whole angles whole.
    double a = std::fmod(double(turnTran->transform().localEulerAngles().z), 360.0);
    if (a < 0) a += 360.0;
    int whole = int(std::floor(a + 1e-3));
    return whole >= 360 ? whole - 360 : whole;
}

const AngleID* TurntableGift::SectorAt(int a) const {
    for (const AngleID& sector : angleIDs) {
        const int d = std::abs(a - sector.angle);
        if (d <= kSectorHalfWidth || d >= 360 - kSectorHalfWidth) return &sector;
    }
    return nullptr;
}

void TurntableGift::EndTurn() {
    isInTurn = false;
    const AngleID* sector = SectorAt(WheelAngle());
    if (!sector) return;  // nothing won, nothing paid; the panel stays usable
    log::Info("转到的枪::{}", sector->gunID);
    const GiftCon* gifts = rg::FindObjectOfType<GiftCon>();
    if (!GameData::Instance().LendGun(sector->gunID, spinPrice_,
                                      gifts ? gifts->WheelRecord() : PrefsBatch())) {
        // Not stored (the player has been told, or the coins fell short):
        // no prize, and nothing paid.
        log::Warn("TurntableGift: the prize gun {} could not be stored; the spin wins nothing",
                  sector->gunID);
        return;
    }
    targetGunID = sector->gunID;
    if (tipGunName) tipGunName->SetText(InPlayerLanguage(sector->name, sector->nameZh));
    if (tipGunImage) tipGunImage->SetSprite(sector->image);
    isInShowGunTip = true;
    CallLater(&TurntableGift::ShowGunTip, kTipDelay);
}

void TurntableGift::ShowGunTip() {
    if (isInShowGunTip) menu::SetShown(gunTip.get(), true);
}

void TurntableGift::OnClickUseGun() {
    OrbEvents& bus = OrbEvents::Instance();
    bus.PostEvent(GameConfig::M_TURNTABLE_TURN);
    bus.PostEvent(GameConfig::M_TURNTABLE_USEGUN, targetGunID);
    menu::SetShown(gunTip.get(), false);
    isInShowGunTip = false;
    HideUI();
}

void TurntableGift::OnClickClose() {
    if (IsBusy()) return;
    menu::PlayEffect(GameConfig::EffectBtn);
    HideUI();
}

}  // namespace rg::game
