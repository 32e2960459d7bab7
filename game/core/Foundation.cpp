/*
 * Keeps one copy of the launch settings and hands the language and write folder on to the classes
 * that use them. Reset undoes both hand-overs and restores the defaults.
 */
#include "game/core/Foundation.h"

#include "engine/core/Log.h"
#include "game/core/global/OrbGlobal.h"
#include "game/core/text/SystemLanguage.h"

namespace rg::game {

namespace {
LaunchSettings& Launch() {
    static LaunchSettings settings;
    return settings;
}
}  // namespace

const LaunchSettings& LaunchSettings::Current() { return Launch(); }

void ConfigureFoundation(const LaunchSettings& settings) {
    if (!settings.lang.empty()) {
        const SystemLanguage language = DeviceLanguage::FromCode(settings.lang);
        if (language == SystemLanguage::Unknown) {
            log::Warn("--lang '{}' is not a language code; texts use their default language",
                      settings.lang);
        }
        // Reached with Unknown too: an unrecognised code is warned about but still set as the
        // override.
        DeviceLanguage::SetOverride(language);
    }
    OrbGlobal::SetWriteFolder(settings.dataFolder);
    Launch() = settings;
}

void ResetFoundation() {
    DeviceLanguage::ClearOverride();
    OrbGlobal::SetWriteFolder("");
    Launch() = {};
}

}  // namespace rg::game
