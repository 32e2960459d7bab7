#pragma once
// The daily check-in panel: seven day items, the check-in button with its
// label, the "checked in" label and the close button. While today's gift is
// open the panel has no close button: the way out is to check in.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace rg::ui {
class Button;
}

namespace rg::game {

class CheckInItem;
class UnLockGunTip;

class CheckInGift : public Component {
  public:
    // Coins flown into the counter at each coin check-in.
    static constexpr int kTipCoins = 20;
    // Posted when the gun day is taken while its gun is locked (gun id).
    static constexpr const char* M_CHECKIN_GET_GUN = "M_CHECKIN_GET_GUN";

    // --- scene ----------------------------------------------------------
    Ref<ui::Button> checkInButton;
    Ref<GameObject> checkInText;
    Ref<GameObject> checkedInText;
    Ref<GameObject> closeButton;
    // Announces the gun the gun day unlocks.
    Ref<UnLockGunTip> unLockGunTip;

    // --- run time -------------------------------------------------------
    // Collected on the first ShowUI, sorted by day; empty until then.
    std::vector<Ref<CheckInItem>> checkInItems;
    bool itemsCollected = false;
    int checkInIndex = 0;

    void ShowUI(bool isCheckedIn, int _number);
    void HideUI();
    bool IsShowing() const;
    void OnClickClose();
    void OnClickCheckIn();

  private:
    void CollectItems();
};

}  // namespace rg::game
