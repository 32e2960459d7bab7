#include "game/battle/player/CoinsCon.h"

#include <cstdint>
#include <string>

#include "engine/assets/Instantiate.h"
#include "engine/assets/Template.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/anim/Animation.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "game/core/audio/OrbAudioManager.h"
#include "game/core/config/GameConfig.h"
#include "game/core/events/OrbEvents.h"
#include "game/core/events/PayloadAs.h"
#include "game/core/progress/GameData.h"

namespace rg::game {

void CoinsCon::InitData(Camera* _tCa) {
    uiCamera = _tCa;
    OrbEvents& bus = OrbEvents::Instance();
    bus.AddAction(GameConfig::M_UI_UPDATE_COIN, this, &CoinsCon::UpdateCoin);
    bus.AddAction(GameConfig::M_COINS_TIP_NUMBER, this, &CoinsCon::TipCoinNumber);
    RestData();
}

bool PayWithCoinTip(int coins, int icons, PrefsBatch with) {
    // The icons are announced before the coin update that starts them.
    OrbEvents& bus = OrbEvents::Instance();
    bus.PostEvent(GameConfig::M_COINS_TIP_NUMBER, icons);
    if (GameData::Instance().AddCoins(coins, true, std::move(with))) return true;
    bus.PostEvent(GameConfig::M_COINS_TIP_NUMBER, 0);  // no update follows: nothing may fly later
    return false;
}

void CoinsCon::RestData() {
    tipCoinNum = 0;
    targetCoinNumber = curCoinNumber = GameData::Instance().UserCoin();
    ShowNumber(curCoinNumber);
    for (TipConin& coin : listTipCoins) {
        if (coin.rect) Destroy(&coin.rect->gameObject());
    }
    listTipCoins.clear();
    // A counter reset in the middle of a fly-in starts afresh.
    isInAnimation = false;
}

void CoinsCon::UpdateCoin() {
    if (tipCoinNum <= 0) {
        curCoinNumber = targetCoinNumber = GameData::Instance().UserCoin();
        ShowNumber(curCoinNumber);
        return;
    }
    targetCoinNumber = GameData::Instance().UserCoin();
    BeginTipCoins();
}

void CoinsCon::TipCoinNumber(const std::any& number) {
    if (const int* n = PayloadAs<int>(number, "CoinsCon", GameConfig::M_COINS_TIP_NUMBER))
        tipCoinNum = *n;
}

void CoinsCon::BeginTipCoins() {
    // A reward during a running animation only moves the total it ends on.
    if (isInAnimation) return;
    isInAnimation = true;

    if (tipCoinParent && coinsImage) {
        // The icon's pivot in the world, as the layout places it now.
        Vec3 iconWorld = coinsImage->transform().position();
        if (auto* iconRect = coinsImage->GetComponent<ui::RectTransform>()) {
            iconWorld = Vec3(iconRect->localToWorldMatrix() * Vec4(0, 0, 0, 1));
        }
        const Vec2 screen = ui::RectTransformUtility::WorldToScreenPoint(uiCamera.get(), iconWorld);
        ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(*tipCoinParent, screen,
                                                                     uiCamera.get(), tipCoinsPos);
    }
    if (!tipCoinTemplate || !tipCoinParent) {
        log::Warn("CoinsCon: no flying coin template or layer; the total is shown at once");
    } else {
        for (int i = 0; i < tipCoinNum; ++i) {
            GameObject* obj = Instantiate(tipCoinTemplate, &tipCoinParent->transform());
            if (!obj) continue;
            auto* rect = obj->GetComponent<ui::RectTransform>();
            if (!rect) {
                Destroy(obj);
                continue;
            }
            rect->SetAnchoredPosition(
                {Random::Range(-kSpreadX, kSpreadX), Random::Range(-kSpreadY, kSpreadY)});
            TipConin coin;
            coin.delay = Random::Range(0.2f, 0.5f);
            coin.rect = rect;
            obj->SetActive(true);
            listTipCoins.push_back(coin);
        }
    }
    // Nothing could fly: the counter still has to arrive and the waiting
    // screens still have to hear that it did.
    if (listTipCoins.empty()) FinishAnimation();
}

void CoinsCon::Update() {
    if (listTipCoins.empty()) return;
    // Real time: the fly-in also plays while the game is paused.
    const float dt = Time::unscaledDeltaTime();
    for (size_t k = listTipCoins.size(); k-- > 0;) {
        TipConin& coin = listTipCoins[k];
        coin.delay -= dt;
        if (coin.delay >= 0) continue;
        ui::RectTransform* rect = coin.rect.get();
        if (!rect) {
            listTipCoins.erase(listTipCoins.begin() + long(k));
            continue;
        }
        const Vec2 p = glm::mix(rect->AnchoredPosition(), tipCoinsPos, kFlyLerp);
        rect->SetAnchoredPosition(p);
        if (glm::distance(p, tipCoinsPos) >= kLandDistance) continue;

        // Landed.
        Destroy(&rect->gameObject());
        listTipCoins.erase(listTipCoins.begin() + long(k));
        if (coinScaleAni) coinScaleAni->Play();
        if (OrbAudioManager* audio = OrbAudioManager::Instance()) {
            audio->PlayEffect(GameConfig::E_Coin, 1.0f);
        }
        const int remaining = int(listTipCoins.size());
        if (remaining > 0) {
            // The integer part of cur + (target - cur) * (1 - remaining / n),
            // in integers: a float share such as 1 - 8/10 falls just short
            // and would show 19 instead of 20.
            const int64_t n = tipCoinNum;
            const int64_t landed = n - remaining;
            ShowNumber(int(
                (int64_t(curCoinNumber) * n + int64_t(targetCoinNumber - curCoinNumber) * landed) /
                n));
        } else {
            ShowNumber(targetCoinNumber);
            curCoinNumber = targetCoinNumber;
        }
    }
    if (listTipCoins.empty()) FinishAnimation();
}

void CoinsCon::FinishAnimation() {
    ShowNumber(targetCoinNumber);
    curCoinNumber = targetCoinNumber;
    isInAnimation = false;
    tipCoinNum = 0;
    OrbEvents::Instance().PostEvent(GameConfig::M_COINS_TIP_FLY_FINISH);
}

void CoinsCon::ShowNumber(int number) {
    if (coinsText) coinsText->SetText(std::to_string(number));
}

}  // namespace rg::game
