// What the garage sells for coins: the four upgrades of the selected gun,
// its bullet refill and the gun itself, plus the free coins of a video and
// the gift of gun 2. Every purchase is one commit of GameData::CosumeCons
// with what it buys; when it fails nothing changes and the screen stays as
// it was (the player has been told why).
#include "engine/core/Ref.h"
#include "engine/prefs/Prefs.h"
#include "game/battle/player/CoinsCon.h"
#include "game/core/config/GameConfig.h"
#include "game/core/events/OrbEvents.h"
#include "game/core/progress/GameData.h"
#include "game/core/scenes/ClearSceneData.h"
#include "game/menu/GunCanvas.h"
#include "game/menu/MenuCommon.h"
#include "game/menu/UnLockGunTip.h"
#include "game/services/OrbAdmob.h"

namespace rg::game {

namespace {

// Set by the level end screen when level 5 is won with gun 2 still locked.
constexpr const char* kTipGetGun2 = "TipGetGun2";

}  // namespace

GunCanvas::Sale GunCanvas::Buy(int price, PrefsBatch item) {
    GameData& data = GameData::Instance();
    if (data.userCoin < price) {
        ShowShopUI();
        return Sale::TooFewCoins;
    }
    return data.CosumeCons(price, true, std::move(item)) ? Sale::Bought : Sale::Failed;
}

void GunCanvas::UpgradeParameter(GunStat p) {
    GunParameter* gun = SelectedGun();
    if (!gun) return;
    const int lv = GameData::Instance().GetGunLevel(p, selectGunID);
    const ParamView before = ViewOf(p, lv);
    if (Buy(before.price, GameData::StoredGunLevel(p, selectGunID, lv + 1)) == Sale::Bought) {
        UpdateParameter(p);
        menu::EventCustom(before.analytics, "Count", 1);
        OrbEvents::Instance().PostEvent(before.teachMessage);
    }
    menu::PlayEffect(GameConfig::Effect_Btn_LvUp);
}

void GunCanvas::OnClickUpDamage() { UpgradeParameter(GunStat::Damage); }
void GunCanvas::OnClickUpHuanDan() { UpgradeParameter(GunStat::HuanDan); }
void GunCanvas::OnClickUpDanJia() { UpgradeParameter(GunStat::DanJia); }
void GunCanvas::OnClickUpSheJi() { UpgradeParameter(GunStat::SheJi); }

BulletOffer GunCanvas::RefillOffer(const GunParameter& gun) const {
    const GameData& data = GameData::Instance();
    return gun.GarageBulletOffer(data.GetGunBullet(gun.gunID), data.UserCoin());
}

void GunCanvas::OnClickAddZiDan() {
    if (GunParameter* gun = SelectedGun()) {
        GameData& data = GameData::Instance();
        const int stock = data.GetGunBullet(selectGunID);
        const BulletOffer offer = RefillOffer(*gun);
        if (Buy(offer.price, GameData::StoredBullets(selectGunID, stock + offer.amount)) ==
            Sale::Bought) {
            UpdateBullet();
            menu::EventCustom("Click_Gun_AddBullet", "Count", 1);
        }
    }
    menu::PlayEffect(GameConfig::Effect_Btn_LvUp);
    OrbEvents::Instance().PostEvent(GameConfig::M_TEACH_BUYBULLET);
    menu::SetShown(noBulletTipFinger.get(), false);
}

void GunCanvas::OnClickStartGame() {
    GameData& data = GameData::Instance();
    GunParameter* gun = SelectedGun();
    if (gun && IsTrialGun(selectGunID)) {
        ClearSceneData::LoadLevel(GameConfig::S_GAME);
    } else if (gun && data.IsGunUnlock(selectGunID)) {
        OrbEvents::Instance().PostEvent(GameConfig::M_TEACH_PLAY);
        if (curGunBulletNum <= 0) {
            ShowNoBulletTip();
        } else {
            ClearSceneData::LoadLevel(GameConfig::S_GAME);
        }
    } else if (gun && Buy(gun->unlockPrice, GameData::StoredUnlock(selectGunID)) == Sale::Bought) {
        UpdateCurrentGun();
        if (unLockGunTip) unLockGunTip->ShowTipGun(selectGunID);
        menu::SetShown(playBtnObj.get(), true);
        menu::SetShown(playBtn_GO.get(), true);
        menu::SetShown(unlockTipObj.get(), false);
        menu::SetShown(playBtn_price.get(), false);
    }
    menu::PlayEffect(GameConfig::EffectBtn_start);
}

void GunCanvas::GiveWonGun() {
    if (!Prefs::GetBool(kTipGetGun2, false)) return;
    // The gun and the end of the offer are one commit: a crash between them
    // can neither lose the gun nor give it twice.
    if (!GameData::Instance().Commit(GameData::StoredUnlock(2).SetBool(kTipGetGun2, false))) return;
    if (unLockGunTip) unLockGunTip->ShowTipGun(2);
}

void GunCanvas::OnClickAdsReward() {
    menu::EventCustom("Click_RewardAds_GunUI", "Count", 1);
    menu::PlayEffect(GameConfig::EffectBtn);
    OrbAdmob* admob = OrbAdmob::Instance();
    if (!admob) return;
    Ref<GunCanvas> self(this);
    const int offerAtStart = adsCoinsNumber;
    admob->WatchAds(OrbAdmob::Once([self, offerAtStart](bool) {
        // A watched video pays even if the garage has gone meanwhile (then
        // at the offer the video was started for).
        GunCanvas* canvas = self.get();
        PayWithCoinTip(canvas ? canvas->adsCoinsNumber : offerAtStart, 10);
        if (canvas) menu::SetShown(canvas->adsButtonObj.get(), menu::VedioLoaded());
    }));
}

void GunCanvas::ShowShopUI() { OrbEvents::Instance().PostEvent(GameConfig::M_SHOW_SHOP); }

void GunCanvas::OnClickShop() {
    menu::PlayEffect(GameConfig::Effect_BtnShop);
    ShowShopUI();
}

}  // namespace rg::game
