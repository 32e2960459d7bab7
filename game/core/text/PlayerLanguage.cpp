/*
 * Picks between two spellings of a name and returns a reference to one of the caller's strings, so
 * both arguments must outlive the result.
 */
#include "game/core/text/PlayerLanguage.h"

#include "game/core/global/OrbGlobal.h"
#include "game/core/text/SystemLanguage.h"

namespace rg::game {

bool PlayerReadsChinese() {
    if (OrbGlobal* global = OrbGlobal::Instance()) return global->IsChinese();
    return DeviceLanguage::IsChinese(DeviceLanguage::Current());
}

const std::string& InPlayerLanguage(const std::string& english, const std::string& chinese) {
    return !chinese.empty() && PlayerReadsChinese() ? chinese : english;
}

}  // namespace rg::game
