/*
 * Decides when the two gift panels open and builds the stored records that their payouts commit.
 * Start fixes the day number before anything compares against it, then subscribes to the messages.
 * The panels store a gift first and post afterwards, so the handlers here refresh the buttons from
 * values already in Prefs.
 */
#include "game/menu/GiftCon.h"

#include "engine/platform/SystemDate.h"
#include "engine/prefs/Prefs.h"
#include "game/core/config/GameConfig.h"
#include "game/core/events/OrbEvents.h"
#include "game/core/events/PayloadAs.h"
#include "game/core/progress/GameData.h"
#include "game/menu/CheckInGift.h"
#include "game/menu/MenuCommon.h"
#include "game/menu/TurntableGift.h"

namespace rg::game {

int GiftCon::TodayNumber() {
    const LocalDate today = SystemDate::Today();
    // Day 60 of 2024 becomes 2024 * 400 + 60 = 809660; a year has at most 366 days, so two dates
    // never share a number.
    return DayNumber(today.year, today.dayOfYear);
}

void GiftCon::Start() {
    // Fixed for the life of this scene: a menu left open across midnight
    // keeps the old day until the scene starts again.
    todayNum = TodayNumber();
    UpdateCheckInButton();
    OrbEvents& bus = OrbEvents::Instance();
    bus.AddAction(GameConfig::M_CHECKIN_GET, this, &GiftCon::OnCheckInGet);
    UpdateTurnTableButton();
    bus.AddAction(GameConfig::M_TURNTABLE_TURN, this, &GiftCon::OnTurntableTurn);
    bus.AddAction(GameConfig::M_TEACH_INTEACHING, this, &GiftCon::OnTeachInTeaching);
}

void GiftCon::UpdateCheckInButton() {
    menu::SetShown(checkInDot.get(), Prefs::GetInt(kCheckInDayNumber, 0) != todayNum);
    menu::SetShown(checkInButton.get(), GiftsTaken() < kGiftCount);
}

bool GiftCon::IsFreeTurnOpen() const {
    // A missing day reads as 0, which no real date produces, so a fresh store has its free turn
    // open.
    return Prefs::GetInt(kTurntableDayNumber, 0) != todayNum ||
           Prefs::GetBool(kTurntableOwedSpin, false);
}

void GiftCon::UpdateTurnTableButton() {
    GameData& data = GameData::Instance();
    // The count must exceed 2, so the third failure opens the wheel. Clearing it keeps the refresh
    // after a turn from opening the wheel again.
    if (data.failureLevelNumber > kFailuresBeforeWheel) {
        if (turntableGift) turntableGift->ShowUI(IsFreeTurnOpen());
        data.failureLevelNumber = 0;
    }
    menu::SetShown(turnTableDot.get(), false);
}

void GiftCon::OnClickCheckIn() {
    menu::PlayEffect(GameConfig::EffectBtn);
    if (checkInGift) {
        // The count of gifts taken doubles as the index of the next item: with 2 taken, items 0
        // and 1 are marked as taken and item 2 is next.
        checkInGift->ShowUI(Prefs::GetInt(kCheckInDayNumber, 0) == todayNum, GiftsTaken());
    }
    menu::EventCustom("Click_CheckIn");
}

void GiftCon::OnClickTurnTable() {
    menu::PlayEffect(GameConfig::EffectBtn);
    if (turntableGift) turntableGift->ShowUI(IsFreeTurnOpen());
    menu::EventCustom("Click_TurnTable");
}

int GiftCon::GiftsTaken() {
    return GameData::Instance().StoredInRange(kCheckInGiftNumber, 0, 0, kGiftCount);
}

PrefsBatch GiftCon::CheckInRecord() const {
    // Nothing is written until the caller commits this batch, so it must be built before the
    // commit, while GiftsTaken still gives the old count.
    return PrefsBatch()
        .SetInt(kCheckInDayNumber, todayNum)
        .SetInt(kCheckInGiftNumber, GiftsTaken() + 1);
}

void GiftCon::OnCheckInGet() {
    // The day was stored with its gift (CheckInGift).
    UpdateCheckInButton();
}

PrefsBatch GiftCon::WheelRecord() const {
    // Once committed, both conditions of IsFreeTurnOpen are false for today.
    return PrefsBatch().SetInt(kTurntableDayNumber, todayNum).DeleteKey(kTurntableOwedSpin);
}

void GiftCon::OnTurntableTurn() {
    // The day was stored with the prize (TurntableGift).
    UpdateTurnTableButton();
}

void GiftCon::OnTeachInTeaching(const std::any& data) {
    const bool* inTeaching = PayloadAs<bool>(data, "GiftCon", GameConfig::M_TEACH_INTEACHING);
    if (!inTeaching || *inTeaching || autoOpened_) return;
    const int dayNumber = Prefs::GetInt(kCheckInDayNumber, 0);
    const int giftNumber = GiftsTaken();
    if (giftNumber <= kGiftCount - 1 && dayNumber != todayNum && checkInGift) {
        // Set only when the panel really opens, so a message that finds nothing to offer does not
        // use up the one automatic opening.
        autoOpened_ = true;
        checkInGift->ShowUI(false, giftNumber);
    }
}

}  // namespace rg::game
