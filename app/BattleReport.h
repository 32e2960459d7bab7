#pragma once
// --report FILE: the figures of every battle of a --levels run as CSV, one
// row a battle, for the balance report (scripts/balance.sh):
//   battle,level,result,seconds,kills,quota,bullets,coins_earned,coins_after,
//   gun,damage_lv,reload_lv,magazine_lv,interval_lv,videos,longest_empty
#include <fstream>
#include <string>

#include "app/BattleSummary.h"

namespace rg::app {

std::string ReportHeader();
std::string FormatReportRow(int battle, const BattleResult& r);

class BattleReport {
  public:
    // False (with the reason in `error`) when the file cannot be written.
    bool Open(const std::string& path, std::string* error);
    void Write(int battle, const BattleResult& r);

  private:
    std::ofstream out_;
};

}  // namespace rg::app
