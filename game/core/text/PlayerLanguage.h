#pragma once
// The language the player reads: Chinese when the device is set to it
// (OrbGlobal's test, or the device language before the global exists),
// English otherwise. For names the code shows that have both spellings
// authored (gun names), where a LocalText cannot pick for it.
#include <string>

namespace rg::game {

bool PlayerReadsChinese();

// `chinese` for a Chinese reader when there is one, else `english`.
const std::string& InPlayerLanguage(const std::string& english, const std::string& chinese);

}  // namespace rg::game
