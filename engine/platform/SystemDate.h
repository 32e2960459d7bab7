#pragma once
// The device's local calendar date. Tests (and tools) can pin "today" to a
// fixed date so that day-based rewards are reproducible.
namespace rg {

struct LocalDate {
    int year = 1970;
    int month = 1;      // 1..12
    int day = 1;        // 1..31
    int dayOfYear = 1;  // 1..366
};

class SystemDate {
  public:
    // Today's local date: the pinned one if set, else the local clock.
    static LocalDate Today();
    // Pins today to year-month-day (a day past the month's end is not
    // checked; callers pass real dates).
    static void SetToday(int year, int month, int day);
    // Back to the local clock.
    static void ClearToday();

    static LocalDate Make(int year, int month, int day);
    static bool IsLeapYear(int year);
};

}  // namespace rg
