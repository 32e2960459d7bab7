#include "game/menu/TeachingGiftUI.h"

#include "engine/ui/UIActions.h"
#include "game/core/config/GameConfig.h"
#include "game/core/events/OrbEvents.h"
#include "game/core/progress/GameData.h"
#include "game/menu/MenuCommon.h"

namespace rg::game {

void TeachingGiftUI::Show() {
    gameObject().SetActive(true);
}

bool TeachingGiftUI::IsShowing() const {
    return gameObject().activeInHierarchy();
}

void TeachingGiftUI::OnClickGet() {
    OrbEvents::Instance().PostEvent(GameConfig::M_COINS_TIP_NUMBER, 10);
    GameData::Instance().AddCoins(kGiftCoins, true);
    gameObject().SetActive(false);
    menu::PlayEffect(GameConfig::EffectBtn);
}

void TeachingGiftUI::RegisterActions() {
    ui::UIActions::Register<TeachingGiftUI>("OnClickGet", &TeachingGiftUI::OnClickGet);
}

}  // namespace rg::game
