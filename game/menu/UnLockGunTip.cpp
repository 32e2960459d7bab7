/*
 * Shows the picture and name of one gun and remembers its number, so that the confirm press knows
 * whether to run the extra steps of gun 2.
 */
#include "game/menu/UnLockGunTip.h"

#include <fmt/format.h>

#include "engine/ui/Text.h"
#include "game/core/config/GameConfig.h"
#include "game/core/events/OrbEvents.h"
#include "game/core/text/PlayerLanguage.h"
#include "game/menu/MenuCommon.h"

namespace rg::game {

void UnLockGunTip::ShowTipGun(int _gunID) {
    tipGunID = _gunID;
    for (size_t i = 0; i < gunObj.size(); ++i)
        menu::SetShown(gunObj[i].get(), int(i) + 1 == _gunID);
    // Gun numbers start at 1 and the list at 0: with five names, 5 reads entry 4, while 0 and 6
    // leave the text blank.
    const bool named = _gunID >= 1 && size_t(_gunID) <= gunName.size();
    if (gunNameText) {
        const size_t i = size_t(_gunID - 1);
        const std::string zh = named && i < gunNameZh.size() ? gunNameZh[i] : std::string();
        gunNameText->SetText(named ? InPlayerLanguage(gunName[i], zh) : std::string());
    }
    menu::SetShown(buttonText1.get(), _gunID != 2);
    menu::SetShown(buttonText2.get(), _gunID == 2);
    gameObject().SetActive(true);
    // Guns 1 and 2 are not reported, nor is a number without a name, since the event is built from
    // it.
    if (_gunID >= 3 && named) {
        menu::EventCustom(
            fmt::format("Unlock_Gun_{}", menu::WithoutDashes(gunName[size_t(_gunID - 1)])), "Count",
            1);
    }
}

bool UnLockGunTip::IsShowing() const { return gameObject().activeInHierarchy(); }

void UnLockGunTip::OnClickSure() {
    if (tipGunID == 2) {
        OrbEvents& bus = OrbEvents::Instance();
        bus.PostEvent(GameConfig::M_TEACH_CHANGE_GUN, 2);
        bus.PostEvent(GameConfig::M_TEACH_GIFT_PACKAGE);
    }
    gameObject().SetActive(false);
    menu::PlayEffect(GameConfig::EffectBtn);
}

}  // namespace rg::game
