/*
 * Writes the day's labels once at start and redraws its marks and gift picture on each
 * UpdateState. The gun's unlock state is read afresh from GameData each time, so no copy here can
 * go stale.
 */
#include "game/menu/CheckInItem.h"

#include <string>

#include "engine/ui/Text.h"
#include "game/core/progress/GameData.h"
#include "game/core/text/LocalText.h"
#include "game/menu/MenuCommon.h"

namespace rg::game {

void CheckInItem::Start() {
    if (dayText) dayText->UpdateText(dayNumber);
    if (coinText) coinText->SetText(std::to_string(coinNumber));
    UpdateGunPicture();
}

bool CheckInItem::OffersGun() const {
    return isGunGift && !GameData::Instance().IsGunUnlock(gunID);
}

void CheckInItem::UpdateState(bool isGet, bool isNow) {
    menu::SetShown(getObj.get(), isGet);
    menu::SetShown(nowObj.get(), isNow);
    UpdateGunPicture();
}

void CheckInItem::UpdateGunPicture() {
    // Ordinary days keep both pictures as the scene set them.
    if (!isGunGift) return;
    const bool unlocked = GameData::Instance().IsGunUnlock(gunID);
    menu::SetShown(gunObj.get(), !unlocked);
    menu::SetShown(coinObj.get(), unlocked);
}

}  // namespace rg::game
