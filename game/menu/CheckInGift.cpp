#include "game/menu/CheckInGift.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "game/core/config/GameConfig.h"
#include "game/core/events/OrbEvents.h"
#include "game/core/progress/GameData.h"
#include "game/menu/CheckInItem.h"
#include "game/menu/GiftCon.h"
#include "game/menu/GunCanvas.h"
#include "game/menu/MenuCommon.h"
#include "game/menu/UnLockGunTip.h"

namespace rg::game {

void CheckInGift::CollectItems() {
    itemsCollected = true;
    std::vector<CheckInItem*> items = gameObject().GetComponentsInChildren<CheckInItem>(true);
    std::stable_sort(items.begin(), items.end(), [](const CheckInItem* a, const CheckInItem* b) {
        return a->dayNumber < b->dayNumber;
    });
    checkInItems.assign(items.begin(), items.end());
}

void CheckInGift::ShowUI(bool isCheckedIn, int _number) {
    if (!itemsCollected) CollectItems();
    checkInIndex = _number;
    for (size_t i = 0; i < checkInItems.size(); ++i) {
        CheckInItem* item = checkInItems[i].get();
        if (!item) continue;
        const int index = int(i);
        if (index < checkInIndex) {
            item->UpdateState(true, false);
        } else {
            item->UpdateState(false, index == checkInIndex && !isCheckedIn);
        }
    }
    if (checkInButton) checkInButton->SetInteractable(!isCheckedIn);
    menu::SetShown(checkInText.get(), !isCheckedIn);
    menu::SetShown(checkedInText.get(), isCheckedIn);
    menu::SetShown(closeButton.get(), isCheckedIn);
    gameObject().SetActive(true);
}

void CheckInGift::HideUI() { gameObject().SetActive(false); }

bool CheckInGift::IsShowing() const { return gameObject().activeInHierarchy(); }

void CheckInGift::OnClickClose() {
    menu::PlayEffect(GameConfig::EffectBtn);
    HideUI();
}

void CheckInGift::OnClickCheckIn() {
    // The button stays pressable only while today's gift is open; a second
    // press in the same frame must not pay twice.
    if (checkInButton && !checkInButton->Interactable()) return;
    menu::PlayEffect(GameConfig::EffectBtn);
    CheckInItem* item = checkInIndex >= 0 && size_t(checkInIndex) < checkInItems.size()
                            ? checkInItems[size_t(checkInIndex)].get()
                            : nullptr;
    if (!item) {
        // No gift for this day (all seven taken, or its item is gone): nothing to store.
        log::Warn("CheckInGift: no day item at index {} ({} items)", checkInIndex,
                  checkInItems.size());
        HideUI();
        return;
    }
    OrbEvents& bus = OrbEvents::Instance();
    GameData& data = GameData::Instance();
    // The day, its count and its gift are one commit: a crash can neither
    // take the day without its gift nor pay the gift twice. The day is
    // announced before the gift is.
    const GiftCon* gifts = rg::FindObjectOfType<GiftCon>();
    PrefsBatch record = gifts ? gifts->CheckInRecord() : PrefsBatch();
    const bool gunDay = item->OffersGun();
    if (gunDay) record.Add(GameData::StoredUnlock(item->gunID));
    const bool stored =
        gunDay ? data.Commit(record) : data.AddCoins(item->coinNumber, false, std::move(record));
    if (!stored) return;  // nothing changed: today's gift stays open (the player has been told)
    bus.PostEvent(GameConfig::M_CHECKIN_GET);
    if (checkInButton) checkInButton->SetInteractable(false);

    if (gunDay) {
        // The gun day hands over its gun while the gun is still locked.
        const int gun = item->gunID;
        bus.PostEvent(M_CHECKIN_GET_GUN, gun);
        HideUI();
        if (GunCanvas* garage = rg::FindObjectOfType<GunCanvas>()) garage->UpdateCurrentGun();
        if (unLockGunTip) unLockGunTip->ShowTipGun(gun);
        return;
    }
    // Paid above; the icons fly with the coin update that follows them.
    bus.PostEvent(GameConfig::M_COINS_TIP_NUMBER, kTipCoins);
    bus.PostEvent(GameConfig::M_UI_UPDATE_COIN);
    HideUI();
}

}  // namespace rg::game
