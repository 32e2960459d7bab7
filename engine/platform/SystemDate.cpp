/*
 * Gives the local date from a pinned value if there is one and otherwise from the system clock;
 * both come out of Make, so the day of the year is worked out the same way for either.
 */
#include "engine/platform/SystemDate.h"

#include <ctime>
#include <optional>

namespace rg {

namespace {
std::optional<LocalDate>& Pinned() {
    static std::optional<LocalDate> pinned;
    return pinned;
}
}  // namespace

bool SystemDate::IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

LocalDate SystemDate::Make(int year, int month, int day) {
    static constexpr int kDaysBefore[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    // Keeps the table index within 0..11.
    if (month < 1) month = 1;
    if (month > 12) month = 12;
    LocalDate d;
    d.year = year;
    d.month = month;
    d.day = day;
    // 1 March gives 59 + 1 = 60, or 61 in a leap year such as 2024.
    d.dayOfYear = kDaysBefore[month - 1] + day + (month > 2 && IsLeapYear(year) ? 1 : 0);
    return d;
}

LocalDate SystemDate::Today() {
    if (Pinned()) return *Pinned();
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return Make(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

void SystemDate::SetToday(int year, int month, int day) { Pinned() = Make(year, month, day); }

void SystemDate::ClearToday() { Pinned().reset(); }

}  // namespace rg
