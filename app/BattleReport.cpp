/*
 * Turns battle results into CSV and writes them to a file, one row per battle. Open truncates the
 * file and writes the header line; Write then appends a row, and does nothing when no file is
 * open.
 */
#include "app/BattleReport.h"

#include <fmt/format.h>

namespace rg::app {

std::string ReportHeader() {
    return "battle,level,result,seconds,kills,quota,bullets,coins_earned,coins_after,"
           "gun,damage_lv,reload_lv,magazine_lv,interval_lv,videos,longest_empty";
}

// The sixteen values follow the order of the names in ReportHeader, so a new column has to go into
// both.
std::string FormatReportRow(int battle, const BattleResult& r) {
    return fmt::format("{},{},{},{:.1f},{},{},{},{},{},{},{},{},{},{},{},{:.1f}", battle, r.level,
                       r.won ? "won" : "lost", r.seconds, r.kills, r.quota, r.bullets, r.coins,
                       r.coinsAfter, r.gun, r.upgrades[0], r.upgrades[1], r.upgrades[2],
                       r.upgrades[3], r.videos, r.longestEmpty);
}

bool BattleReport::Open(const std::string& path, std::string* error) {
    out_.open(path, std::ios::trunc);
    if (!out_) {
        if (error) *error = "cannot write " + path;
        return false;
    }
    out_ << ReportHeader() << "\n";
    out_.flush();
    return true;
}

void BattleReport::Write(int battle, const BattleResult& r) {
    if (!out_.is_open()) return;
    out_ << FormatReportRow(battle, r) << "\n";
    out_.flush();
}

}  // namespace rg::app
