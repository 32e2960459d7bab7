#pragma once
// The Android API level from the system's operating-system description
// ("Android OS 8.0.0 / API-26 (OPR6.170623.013/4283548)"): the three
// characters after the first "-", blanks allowed around the number. A text
// without "-" followed by a number gives kFallbackApiLevel, the level whose
// vibration interface works on every device.
#include <string_view>

namespace rg::game {

constexpr int kFallbackApiLevel = 25;
int ParseApiLevel(std::string_view operatingSystem);

}  // namespace rg::game
