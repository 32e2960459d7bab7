#pragma once
// The menu's two gift buttons: the daily check-in and the prize wheel. It
// works out today's day number, keeps the buttons and their red dots up to
// date, opens the check-in panel and the wheel, opens the check-in panel by
// itself when the menu tutorial reports no step in progress, opens the wheel
// by itself after the same level failed three times in a row, and gives the
// check-in and the wheel the stored day of the last check-in and of the last
// prize won on the wheel, for each to commit with its gift.
#include <any>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PrefsStore.h"

namespace rg::game {

class CheckInGift;
class TurntableGift;

class GiftCon : public Component {
  public:
    static constexpr const char* kCheckInDayNumber = "CheckInDayNumber";
    static constexpr const char* kCheckInGiftNumber = "CheckInGiftNumber";
    static constexpr const char* kTurntableDayNumber = "TurntableDayNumber";
    // A spin a watched video earned and no prize has ended yet (the game
    // stopped while the wheel turned): the wheel offers it as a free spin.
    static constexpr const char* kTurntableOwedSpin = "TurntableOwedSpin";
    static constexpr int kGiftCount = 7;
    // Failures in a row of one level after which the wheel opens by itself.
    static constexpr int kFailuresBeforeWheel = 2;

    // A local calendar date as one comparable number: year * 400 + day of
    // the year. Only ever compared for equality.
    static int DayNumber(int year, int dayOfYear) { return year * 400 + dayOfYear; }
    static int TodayNumber();

    // --- scene ----------------------------------------------------------
    Ref<GameObject> checkInButton;
    Ref<GameObject> turnTableDot;
    Ref<GameObject> checkInDot;
    Ref<CheckInGift> checkInGift;
    Ref<TurntableGift> turntableGift;

    // --- run time -------------------------------------------------------
    int todayNum = 0;

    void OnClickCheckIn();
    void OnClickTurnTable();
    // Today's check-in (the day and the count of gifts taken) as changes
    // for the commit that pays the day's gift.
    PrefsBatch CheckInRecord() const;
    // Today as the day of the wheel, with any owed spin ended, for the commit
    // that stores its prize.
    PrefsBatch WheelRecord() const;

    void Start() override;

  private:
    // Gifts taken so far, 0 to kGiftCount whatever the store holds.
    static int GiftsTaken();
    void UpdateCheckInButton();
    void UpdateTurnTableButton();
    bool IsFreeTurnOpen() const;

    // Message handlers.
    void OnCheckInGet();
    void OnTurntableTurn();
    void OnTeachInTeaching(const std::any& data);

    bool autoOpened_ = false;  // the panel opens by itself once per scene start
};

}  // namespace rg::game
