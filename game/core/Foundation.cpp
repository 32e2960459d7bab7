#include "game/core/Foundation.h"

#include "engine/core/Log.h"
#include "game/core/global/OrbGlobal.h"
#include "game/core/text/SystemLanguage.h"

namespace rg::game {

void ConfigureFoundation(const std::string& lang, const std::string& dataFolder) {
    if (!lang.empty()) {
        const SystemLanguage language = DeviceLanguage::FromCode(lang);
        if (language == SystemLanguage::Unknown) {
            log::Warn("--lang '{}' is not a language code; texts use their default language", lang);
        }
        DeviceLanguage::SetOverride(language);
    }
    OrbGlobal::SetWriteFolder(dataFolder);
}

}  // namespace rg::game
