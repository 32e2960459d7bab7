#include "game/menu/TeachingGiftUI.h"

#include "game/battle/player/CoinsCon.h"
#include "game/core/config/GameConfig.h"
#include "game/core/events/OrbEvents.h"
#include "game/core/progress/GameData.h"
#include "game/menu/MenuCommon.h"

namespace rg::game {

void TeachingGiftUI::Show() { gameObject().SetActive(true); }

bool TeachingGiftUI::IsShowing() const { return gameObject().activeInHierarchy(); }

void TeachingGiftUI::OnClickGet() {
    // The coins and the end of the gift are one commit; when it fails the
    // panel stays up for another try.
    if (!PayWithCoinTip(kGiftCoins, 10, PrefsBatch().SetBool(kTeachingGiftPack, false))) return;
    gameObject().SetActive(false);
    menu::PlayEffect(GameConfig::EffectBtn);
}

}  // namespace rg::game
