/*
 * A bus message opens the prompt: ShowNoBulletTip asks the gun for a bullet count and a unit
 * price, keeps the count and the total in bulletNum and consumeCoin, stops the battle and shows
 * the object. The buy button works from those two stored numbers and does not ask the gun again,
 * so the player is charged the total that was worked out on opening. InitData has to run first, or
 * the message finds no handler.
 */
#include "game/screens/TipNoBulletUI.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/battle/GameCon.h"
#include "game/battle/player/GunManager.h"
#include "game/core/config/GameConfig.h"
#include "game/core/events/OrbEvents.h"
#include "game/core/progress/GameData.h"
#include "game/core/text/LocalText.h"
#include "game/screens/BattleUI.h"
#include "game/screens/ScreenCommon.h"

namespace rg::game {

namespace {

GunManager* Gun() {
    GameCon* con = GameCon::Instance();
    return con ? con->gunManager.get() : nullptr;
}

}  // namespace

// 7 bullets at 3 coins make 21, times 1.2 is 25.2, so the price is 25.
int TipNoBulletUI::ConsumeCoin(int bullets, int price) {
    // The integer product, then 20 % on top as a float, truncated.
    return int(float(bullets * price) * 1.2f);
}

void TipNoBulletUI::InitData() {
    OrbEvents::Instance().AddAction(GameConfig::M_SHOW_NOBULLETTIP, this,
                                    &TipNoBulletUI::ShowNoBulletTip);
}

void TipNoBulletUI::ShowNoBulletTip() {
    // A second message while the prompt is up keeps the price it shows.
    if (isShowing_) return;
    int price = 0;
    bulletNum = 0;
    if (GunManager* gun = Gun()) {
        bulletNum = gun->BulleNumber();
        price = gun->BullePrice();
    }
    if (tipBuy) tipBuy->UpdateText(bulletNum);
    consumeCoin = ConsumeCoin(bulletNum, price);
    if (coinNum) coinNum->SetText(std::to_string(consumeCoin));
    log::Info("out of ammunition: offering {} bullets for {} coins", bulletNum, consumeCoin);
    // Without a controller the clock is stopped directly; HideUI makes the same choice in reverse.
    if (GameCon* con = GameCon::Instance())
        con->PauseGame();
    else
        Time::SetTimeScale(0);
    ShowUI();
}

void TipNoBulletUI::ShowUI() {
    isShowing_ = true;
    if (GameCon* con = GameCon::Instance(); con && con->battleUI) con->battleUI->ShowCoinsObejct();
    gameObject().SetActive(true);
}

void TipNoBulletUI::HideUI() {
    isShowing_ = false;
    if (GameCon* con = GameCon::Instance(); con && con->battleUI) con->battleUI->HideCoinsObject();
    gameObject().SetActive(false);
    if (GameCon* con = GameCon::Instance())
        con->ResumeGame();
    else
        Time::SetTimeScale(1);
}

void TipNoBulletUI::OnClickBuy() {
    GameData& data = GameData::Instance();
    if (data.userCoin < consumeCoin) {
        // The prompt stays up and the battle stays paused, so buy can be pressed again at the same
        // price once there are enough coins.
        OrbEvents::Instance().PostEvent(GameConfig::M_SHOW_SHOP);
    } else if (data.CosumeCons(consumeCoin, true,
                               GameData::StoredBullets(data.GunID(), bulletNum))) {
        // The stock was empty here, so it is now exactly the bought bullets
        // (stored in the same commit as their price).
        int danjia = 0;
        if (GunManager* gun = Gun()) danjia = gun->danjiaNum;
        OrbEvents::Instance().PostEvent(GameConfig::M_UPDATE_DANJIA_NUMBER, danjia);
        HideUI();
    }
    screens::PlayEffect(GameConfig::EffectBtn, 1);
}

void TipNoBulletUI::OnClickClose() {
    log::Info("TipNoBulletUI: bullets declined, the level is lost");
    screens::PlayEffect(GameConfig::EffectBtn, 1);
    // HideUI resumes the battle before the two messages go out, and the lost result is posted
    // ahead of the request to show the screen.
    HideUI();
    OrbEvents::Instance().PostEvent(GameConfig::M_UI_GAME_OVER, false);
    OrbEvents::Instance().PostEvent(GameConfig::M_UI_SHOW_GAME_OVER);
}

}  // namespace rg::game
