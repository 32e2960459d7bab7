/*
 * Drives one gun button: UpdateUnLock stores the lock state that OnClickItem later reads, so until
 * an unlock arrives a click only plays the locked sound.
 */
#include "game/menu/GunItem.h"

#include <fmt/format.h>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/config/GameConfig.h"
#include "game/core/events/OrbEvents.h"
#include "game/menu/MenuCommon.h"

namespace rg::game {

// Run this before SelectSelf: while button is null, that call toggles only selectObj and leaves
// the button's interactable state alone.
void GunItem::InitSelf() { button = GetComponent<ui::Button>(); }

void GunItem::UpdateUnLock(bool _isUnLock, int _unlockLv) {
    isUnLock = _isUnLock;
    menu::SetShown(lockObj.get(), !_isUnLock);
    if (unlockTextNum) unlockTextNum->SetText(fmt::format("LV.{}", _unlockLv));
}

void GunItem::SelectSelf(bool _isYes) {
    if (button) button->SetInteractable(!_isYes);
    menu::SetShown(selectObj.get(), _isYes);
}

void GunItem::OnClickItem() {
    if (isUnLock) {
        OrbEvents::Instance().PostEvent(GameConfig::M_CLICK_GUNITEM, gunID);
        menu::PlayEffect(GameConfig::Effect_BtnGun);
    } else {
        menu::PlayEffect(GameConfig::Effect_BtnGunLock);
    }
}

}  // namespace rg::game
