/*
 * Runs the garage screen: it shows the selected gun with its stats, prices and stock, and reacts
 * to messages about coins, the tutorial, ads and the wheel. The selected gun id is the shared
 * state, and the drawing methods return early when no model carries it. Start lists the models
 * first, then settles the selection, and only then draws and subscribes. A new selection redraws
 * everything through UpdateCurrentGun, while a coin change refreshes only the balance, the stock
 * panel and the dots. The four stats share one drawing routine, fed by ViewOf with whatever
 * differs between them.
 */
#include "game/menu/GunCanvas.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle/player/CoinsCon.h"
#include "game/core/Foundation.h"
#include "game/core/audio/OrbAudioManager.h"
#include "game/core/config/GameConfig.h"
#include "game/core/events/OrbEvents.h"
#include "game/core/events/PayloadAs.h"
#include "game/core/progress/GameData.h"
#include "game/core/scenes/ClearSceneData.h"
#include "game/core/text/LocalText.h"
#include "game/core/text/PlayerLanguage.h"
#include "game/menu/MenuCommon.h"
#include "game/menu/SettingUI.h"
#include "game/menu/ShopUI.h"
#include "game/menu/TeachingGiftUI.h"
#include "game/services/OrbAdmob.h"

namespace rg::game {

namespace {

using menu::SetInteractable;
using menu::SetText;
using menu::VedioLoaded;

// Ms adds no sign of its own, so -5 becomes "-5ms"; Plus writes one in front, so 5 becomes "+5",
// and it suits only steps that are not negative.
std::string Ms(int v) { return fmt::format("{}ms", v); }
std::string Plus(int v) { return fmt::format("+{}", v); }

}  // namespace

// Points into the selected gun, so the result is good only while that gun exists; it is null when
// no gun is selected.
const GPara* GunCanvas::ParaOf(GunStat p) const {
    GunParameter* gun = SelectedGun();
    if (!gun) return nullptr;
    switch (p) {
        case GunStat::Damage:
            return &gun->damage;
        case GunStat::HuanDan:
            return &gun->huanDan;
        case GunStat::DanJia:
            return &gun->DanJia;
        case GunStat::SheJi:
            return &gun->shotTime;
    }
    return nullptr;
}

// Gathers one stat's widgets, texts, price and names for level lv. The view holds pointers into
// this canvas, the selected gun and GameData, so use it at once rather than keep it. Without a
// selected gun it comes back unfilled, which is why UpdateParameter checks the gun before
// following any pointer.
GunCanvas::ParamView GunCanvas::ViewOf(GunStat p, int lv) {
    ParamView v;
    GunParameter* gun = SelectedGun();
    if (!gun) return v;
    GameData& data = GameData::Instance();
    switch (p) {
        case GunStat::Damage:
            v = {&gun->damage,
                 &damageUI,
                 &damageBtn,
                 fmt::format("{}", gun->GunDamage(lv)),
                 Plus(gun->damage.lvValue),
                 gun->UpDamageCoin(lv),
                 &data.isCurGunPowerMax,
                 "Click_Gun_Damage",
                 GameConfig::M_TEACH_UPGRADE_POWER};
            break;
        case GunStat::HuanDan:
            v = {&gun->huanDan,
                 &huandanUI,
                 &huandanBtn,
                 Ms(gun->GunHuanDan(lv)),
                 Ms(gun->GunHuanDanLvValue()),
                 gun->UpHuanDanCoin(lv),
                 &data.isCurGunReloadMax,
                 "Click_Gun_Reload",
                 GameConfig::M_TEACH_UPGRADE_RELOAD};
            break;
        case GunStat::DanJia:
            v = {&gun->DanJia,
                 &danjiaUI,
                 &danjiaBtn,
                 fmt::format("{}", gun->GunDanJia(lv)),
                 Plus(gun->DanJia.lvValue),
                 gun->UpGunDanJiaCoin(lv),
                 &data.isCurGunBulletMax,
                 "Click_Gun_Bullet",
                 GameConfig::M_TEACH_UPGRADE_BULLET};
            break;
        case GunStat::SheJi:
            v = {&gun->shotTime,
                 &shejiUI,
                 &shejiBtn,
                 Ms(gun->GunShotTime(lv)),
                 Ms(gun->GunShotTimeLvValue()),
                 gun->UpShotTimeCoin(lv),
                 &data.isCurGunSpeedMax,
                 "Click_Gun_Speed",
                 GameConfig::M_TEACH_UPGRADE_SPEED};
            break;
    }
    return v;
}

// Skips references whose gun is gone and gives null for an unknown id. Start also uses it while
// filling the list, to see whether an id is already taken.
GunParameter* GunCanvas::FindGun(int gunId) const {
    for (const Ref<GunParameter>& ref : dic_gunParas) {
        GunParameter* g = ref.get();
        if (g && g->gunID == gunId) return g;
    }
    return nullptr;
}

// A trial gun can be played and is shown at maximum level even while it is locked.
bool GunCanvas::IsTrialGun(int gunId) const {
    return gunId == GameData::Instance().ExperienceGunID();
}

// ---------------------------------------------------------------------------
// Start-up

void GunCanvas::OnCreate() {
    // The first touch of the progress store starts the services.
    GameData::Instance().Initial();
    if (OrbAudioManager* audio = OrbAudioManager::Instance()) {
        // Music that is already playing carries on instead of starting over when the garage opens.
        if (!audio->isBGMPlaying()) audio->PlayBgm(GameConfig::BGM);
    }
}

void GunCanvas::Start() {
    OrbEvents& bus = OrbEvents::Instance();
    GameData& data = GameData::Instance();

    isModelMove = false;
    SetText(coinsText.get(), std::to_string(data.UserCoin()));
    ShowLevel();
    menu::SetShown(developerPanel.get(), LaunchSettings::Current().developerPanel);

    dic_gunParas.clear();
    for (GunParameter* gun : gameObject().GetComponentsInChildren<GunParameter>(true)) {
        // The first model found with an id keeps it; a duplicate is neither listed nor placed in
        // the row, so an id leads to one gun.
        if (FindGun(gun->gunID)) {
            log::Warn("garage: two gun models carry gun id {}; the second is ignored", gun->gunID);
            continue;
        }
        dic_gunParas.push_back(gun);
        ShowAsModel(*gun);
        // Gun 1 hangs at x = 0 and gun 3 at 2 * gunModelDis. The place follows from the id and not
        // from the order in the list, and UpdateCurrentGun relies on the same formula to bring a
        // gun to the front.
        gun->transform().SetLocalPosition(
            Vec3(gunModelDis * float(gun->gunID - 1), 0, gun->transform().localPosition().z));
    }

    selectGunID = data.GunID();
    // The fallback is the first gun in the list, not the one with the lowest id. It must come
    // before UpdateCurrentGun, which draws nothing for an id without a model.
    if (!SelectedGun() && !dic_gunParas.empty()) {
        log::Warn("garage: stored 'PlayerGunID' = {} names no gun; showing gun {}", selectGunID,
                  dic_gunParas.front()->gunID);
        selectGunID = dic_gunParas.front()->gunID;
    }
    UpdateCurrentGun();

    bus.AddAction(GameConfig::M_CLICK_GUNITEM, this, &GunCanvas::ClickItemGun);
    bus.AddAction(GameConfig::M_UI_UPDATE_COIN, this, &GunCanvas::OnUpdateCoin);
    bus.AddAction(GameConfig::M_HIDE_SETUI, this, &GunCanvas::ShowUI);

    shopUI = ShopUI::Create();
    GiveWonGun();

    bus.AddAction(GameConfig::M_TEACH_CHANGE_GUN, this, &GunCanvas::OnTeachChangeGun);

    if (tipCoins) tipCoins->InitData(menu::CanvasCameraOf(*this));

    // The button depends on a video being ready, but the amount is drawn either way, so the label
    // already has a figure; OnAdsRewardLoaded draws a new one with each loaded ad.
    menu::SetShown(adsButtonObj.get(), VedioLoaded());
    adsCoinsNumber = Random::Range(kAdsCoinsMin, kAdsCoinsEnd);
    ShowAdsCoins();

    bus.AddAction(ForeignMessages::M_ADS_REWARD_LOADED, this, &GunCanvas::OnAdsRewardLoaded);
    bus.AddAction(OrbAdmob::M_ADMOB_CLOSE_REWARD, this, &GunCanvas::OnAdmobCloseReward);
    bus.AddAction(GameConfig::M_TEACH_GIFT_PACKAGE, this, &GunCanvas::OnTeachGiftPackage);
    bus.AddAction(GameConfig::M_TURNTABLE_USEGUN, this, &GunCanvas::OnTurntableUseGun);
}

void GunCanvas::ShowLevel() {
    const int level = GameData::Instance().Level();
    log::Info("garage: level {}", level);
    if (levelText) levelText->UpdateText(level);
    if (levelInput) levelInput->SetText(std::to_string(level));
}

void GunCanvas::ShowAdsCoins() { SetText(adsCoinsText.get(), std::to_string(adsCoinsNumber)); }

// ---------------------------------------------------------------------------
// Showing the selected gun

void GunCanvas::UpdateCurrentGun() {
    // Without a model nothing below happens: the screen keeps its old contents, the stored gun
    // stays as it is and no selection is announced.
    GunParameter* gun = SelectedGun();
    if (!gun) {
        log::Warn("garage: no gun model with id {}", selectGunID);
        return;
    }
    GameData& data = GameData::Instance();
    const bool unlocked = data.IsGunUnlock(selectGunID);
    const bool trial = IsTrialGun(selectGunID);

    if (fullLevelTip) fullLevelTip->gameObject().SetActive(trial);
    UpdateDamgeParameter();
    UpdateHuanDanParameter();
    UpdateDanJiaParameter();
    UpdateSheJiParameter();
    UpdateBullet();
    UpdateParameterDots();
    SetText(gunName.get(), InPlayerLanguage(gun->gunName, gun->gunNameZh));

    // The trial case is tested before the price, so a locked trial gun that is sold for coins
    // still offers GO. A locked gun that coins cannot buy hides the play button and names the
    // level that unlocks it.
    if (unlocked || trial) {
        menu::SetShown(playBtnObj.get(), true);
        menu::SetShown(unlockTipObj.get(), false);
        menu::SetShown(playBtn_GO.get(), true);
        menu::SetShown(playBtn_price.get(), false);
    } else if (gun->unlockType == GunParameter::UnlockType::COINS) {
        menu::SetShown(playBtnObj.get(), true);
        menu::SetShown(unlockTipObj.get(), false);
        menu::SetShown(playBtn_GO.get(), false);
        menu::SetShown(playBtn_price.get(), true);
        SetText(playBtn_priceText.get(), std::to_string(gun->unlockPrice));
    } else {
        menu::SetShown(playBtnObj.get(), false);
        menu::SetShown(unlockTipObj.get(), true);
        if (unlockTipText) unlockTipText->UpdateText(gun->unlockLevel);
    }

    if (modelRect) {
        // Moves the row by the gun's own offset the other way: gun 3 hangs at 2 * gunModelDis, so
        // the row shifts by -2 * gunModelDis and the gun lands at modelInitPosx.
        modelRect->anchoredPosition.x = modelInitPosx - gunModelDis * float(gun->gunID - 1);
    }
    // An unlocked gun shown becomes the player's. Showing the one already
    // theirs writes nothing: opening the garage costs no disk write (on a
    // fresh store that would be the first frame's wait).
    if (unlocked && selectGunID != data.GunID()) data.GunID(selectGunID);
    // Posted after the id is stored. The payload carries the gun on show, which for a locked gun
    // differs from the stored GunID, so listeners should use the payload.
    OrbEvents::Instance().PostEvent(GameConfig::M_SECLECT_GUN, selectGunID);
}

// Draws one stat from a single level, so value, step, price and the "max" mark agree. For the
// trial gun that level is maxLv, whatever the store holds.
void GunCanvas::UpdateParameter(GunStat p) {
    GunParameter* gun = SelectedGun();
    if (!gun) return;
    // The trial gun is shown at its maximum in every parameter.
    const int lv = IsTrialGun(selectGunID) ? ParaOf(p)->maxLv
                                           : GameData::Instance().GetGunLevel(p, selectGunID);
    const ParamView v = ViewOf(p, lv);
    // At level 9 of 10 the upgrade info shows; at 10 of 10 the "max" mark replaces it and the flag
    // in GameData turns true. The flags therefore describe the gun on show and change with the
    // selection.
    const bool upgradable = lv < v.para->maxLv;
    SetText(v.ui->LvText.get(), fmt::format("LV.{}/{}", lv, v.para->maxLv));
    SetText(v.ui->ValueText.get(), v.valueText);
    SetText(v.ui->LvValueText.get(), v.stepText);
    SetText(v.ui->coinText.get(), std::to_string(v.price));
    // A locked gun still shows its upgrade price, but the button cannot be pressed.
    SetInteractable(v.btn->btn.get(), upgradable && GameData::Instance().IsGunUnlock(selectGunID));
    menu::SetShown(v.btn->infoObj.get(), upgradable);
    menu::SetShown(v.btn->maxObj.get(), !upgradable);
    *v.flag = !upgradable;
}

void GunCanvas::UpdateDamgeParameter() { UpdateParameter(GunStat::Damage); }
void GunCanvas::UpdateHuanDanParameter() { UpdateParameter(GunStat::HuanDan); }
void GunCanvas::UpdateDanJiaParameter() { UpdateParameter(GunStat::DanJia); }
void GunCanvas::UpdateSheJiParameter() { UpdateParameter(GunStat::SheJi); }

void GunCanvas::UpdateBullet() {
    GunParameter* gun = SelectedGun();
    if (!gun) return;
    GameData& data = GameData::Instance();
    const int stock = data.GetGunBullet(selectGunID);
    // UpdateParameterDots asks for the same offer, so the price shown here is the one its dot is
    // measured against.
    const BulletOffer offer = RefillOffer(*gun);
    SetText(bulletNumber.get(), fmt::format("{}/{}", stock, gun->bulletLimit));
    SetText(bulletAddNumber.get(), fmt::format("{}", offer.amount));
    SetText(bulletAddPrice.get(), std::to_string(offer.price));
    // Room for more bullets decides between the offer and the "max" mark; the button also needs
    // the gun to be unlocked, so a locked trial gun cannot be refilled here.
    const bool room = gun->CanBuyBulletsInGarage(stock);
    SetInteractable(addBulletBtn.btn.get(), room && data.IsGunUnlock(selectGunID));
    menu::SetShown(addBulletBtn.infoObj.get(), room);
    menu::SetShown(addBulletBtn.maxObj.get(), !room);
    data.IsCurGunMaxBullets(!room);
    curGunBulletNum = stock;
    // The finger that OnClickHideNoBulletTip turns on lasts until the next redraw of the stock,
    // for instance after a coin update.
    menu::SetShown(noBulletTipFinger.get(), false);
}

void GunCanvas::UpdateParameterDots() {
    GunParameter* gun = SelectedGun();
    if (!gun) return;
    GameData& data = GameData::Instance();
    const int coins = data.UserCoin();
    const bool trial = IsTrialGun(selectGunID);
    const bool allowed = data.IsGunUnlock(selectGunID) || trial;
    const int id = selectGunID;
    // The dot promises a next step the coins pay for: a parameter at its
    // top level or a full stock has none, and neither has the trial gun,
    // whose panels show every parameter at its maximum.
    const auto upgradable = [&](int lv, const GPara& p, int price) {
        // Exact money is enough: below the top level, a price of 300 lights the dot at 300 coins
        // but not at 299.
        return allowed && !trial && lv < p.maxLv && coins >= price;
    };
    // These are the stored levels. The price of the next step is worked out from them before the
    // level is tested, so the price functions must also accept a stat at its top level.
    const int damageLv = data.GetGunDmageLv(id), huanDanLv = data.GetGunHuanDanLv(id);
    const int danJiaLv = data.GetGunDanJiaLv(id), sheJiLv = data.GetGunSheJiLv(id);
    menu::SetShown(damageBtn.dot.get(),
                   upgradable(damageLv, gun->damage, gun->UpDamageCoin(damageLv)));
    menu::SetShown(huandanBtn.dot.get(),
                   upgradable(huanDanLv, gun->huanDan, gun->UpHuanDanCoin(huanDanLv)));
    menu::SetShown(danjiaBtn.dot.get(),
                   upgradable(danJiaLv, gun->DanJia, gun->UpGunDanJiaCoin(danJiaLv)));
    menu::SetShown(shejiBtn.dot.get(),
                   upgradable(sheJiLv, gun->shotTime, gun->UpShotTimeCoin(sheJiLv)));
    menu::SetShown(addBulletBtn.dot.get(), allowed &&
                                               gun->CanBuyBulletsInGarage(data.GetGunBullet(id)) &&
                                               GunParameter::CanPay(RefillOffer(*gun), coins));
    menu::SetShown(playBtndot.get(), coins >= gun->unlockPrice);
}

// Switches all five buttons without looking at levels, stock or unlocks. The next UpdateParameter
// or UpdateBullet sets them by their own conditions again, so the state given here does not
// outlast a redraw.
void GunCanvas::EnableParaButton(bool isEnable) {
    for (ParamButtonUI* b : {&damageBtn, &huandanBtn, &danjiaBtn, &shejiBtn, &addBulletBtn})
        SetInteractable(b->btn.get(), isEnable);
}

void GunCanvas::OnClickSet() {
    menu::PlayEffect(GameConfig::EffectBtn);
    // Hiding this screen is undone by M_HIDE_SETUI, which calls ShowUI. That subscription is made
    // in Start and not in OnEnable, because the message has to arrive while the screen is
    // inactive.
    if (settingUI) settingUI->ShowUI();
    HideUI();
    menu::EventCustom("Click_Set");
}

void GunCanvas::ShowUI() { gameObject().SetActive(true); }

void GunCanvas::OnEnable() {
    // Hiding the screen (for the settings) stops a glide half-way; it
    // carries on when the screen is back, or drags would stay ignored.
    if (isModelMove) StartGlide();
}

void GunCanvas::HideUI() { gameObject().SetActive(false); }

void GunCanvas::ShowNoBulletTip() { menu::SetShown(noBulletTip.get(), true); }

void GunCanvas::OnClickHideNoBulletTip() {
    menu::SetShown(noBulletTip.get(), false);
    menu::PlayEffect(GameConfig::EffectBtn);
    // Closing the tip swaps it for the finger, which UpdateBullet takes away again.
    menu::SetShown(noBulletTipFinger.get(), true);
}

// ---------------------------------------------------------------------------
// Messages

void GunCanvas::OnUpdateCoin() {
    // The stat panels are left out because their levels and prices do not depend on the balance. A
    // change that unlocks a gun needs UpdateCurrentGun instead, as CheckInGift calls it on the gun
    // day.
    SetText(coinsText.get(), std::to_string(GameData::Instance().UserCoin()));
    UpdateBullet();
    UpdateParameterDots();
}

void GunCanvas::OnTeachChangeGun(const std::any& data) {
    const int* id = PayloadAs<int>(data, "GunCanvas", GameConfig::M_TEACH_CHANGE_GUN);
    // A request for the gun already selected is dropped, so a repeated message starts no new
    // glide.
    if (id && *id != selectGunID) SelectAndGlide(*id);
}

void GunCanvas::OnAdsRewardLoaded() {
    adsCoinsNumber = Random::Range(kAdsCoinsMin, kAdsCoinsEnd);
    ShowAdsCoins();
    // Readiness is asked for again rather than taken from the message, by the same test that Start
    // and OnAdmobCloseReward use.
    menu::SetShown(adsButtonObj.get(), VedioLoaded());
}

// After an ad closes, the button stays only if another video is ready. The amount is left alone
// here and changes when the next ad loads.
void GunCanvas::OnAdmobCloseReward() { menu::SetShown(adsButtonObj.get(), VedioLoaded()); }

void GunCanvas::OnTeachGiftPackage() {
    // The marker is cleared when the gift is collected, in the same commit
    // as its coins (TeachingGiftUI).
    if (!Prefs::GetBool(TeachingGiftUI::kTeachingGiftPack, true)) return;
    // A store without the marker counts as a gift not yet collected, because the default is true.
    if (teachingGiftUI) teachingGiftUI->Show();
}

void GunCanvas::OnTurntableUseGun(const std::any& data) {
    const int* id = PayloadAs<int>(data, "GunCanvas", GameConfig::M_TURNTABLE_USEGUN);
    if (!id) return;
    // Set before any redraw, since UpdateCurrentGun compares the selection with this id to choose
    // the GO button and the maximum levels.
    GameData::Instance().ExperienceGunID(*id);
    // The gun already on show still needs a redraw, unlike in OnTeachChangeGun: becoming the trial
    // gun can turn its price or unlock tip into GO.
    if (*id == selectGunID) {
        UpdateCurrentGun();
    } else {
        SelectAndGlide(*id);
    }
}

}  // namespace rg::game
