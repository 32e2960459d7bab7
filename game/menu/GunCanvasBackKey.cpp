// The back key in the garage: it closes the topmost open panel the way that
// panel's own close control would, and reports whether there was one.
#include "engine/core/Engine.h"
#include "game/menu/CheckInGift.h"
#include "game/menu/GunCanvas.h"
#include "game/menu/MenuCommon.h"
#include "game/menu/SettingUI.h"
#include "game/menu/ShopUI.h"
#include "game/menu/TeachingGiftUI.h"
#include "game/menu/TurntableGift.h"
#include "game/menu/UnLockGunTip.h"

namespace rg::game {

bool GunCanvas::CloseTopPanel() {
    if (shopUI && shopUI->IsShowing()) {
        shopUI->OnClickClose();
        return true;
    }
    if (auto* wheel = rg::FindObjectOfType<TurntableGift>(); wheel && wheel->IsShowing()) {
        // Ignored by the wheel itself while it turns or a prize is pending.
        wheel->OnClickClose();
        return true;
    }
    if (auto* checkIn = rg::FindObjectOfType<CheckInGift>(); checkIn && checkIn->IsShowing()) {
        // While today's gift is open the only way out is to check in.
        if (menu::IsShown(checkIn->closeButton.get())) checkIn->OnClickClose();
        return true;
    }
    if (teachingGiftUI && teachingGiftUI->IsShowing()) {
        // The gift is paid on its only button; leaving must not lose it.
        teachingGiftUI->OnClickGet();
        return true;
    }
    if (unLockGunTip && unLockGunTip->IsShowing()) {
        unLockGunTip->OnClickSure();
        return true;
    }
    if (menu::IsShown(noBulletTip.get())) {
        OnClickHideNoBulletTip();
        return true;
    }
    if (settingUI && settingUI->IsShowing()) {
        settingUI->OnClickClose();
        return true;
    }
    return false;
}

}  // namespace rg::game
