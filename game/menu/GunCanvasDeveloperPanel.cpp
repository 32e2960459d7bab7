// The garage's developer panel, shown only in developer runs (--dev): wipe
// the saved progress, jump to a level, take test coins.
#include <charconv>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/InputField.h"
#include "game/core/config/GameConfig.h"
#include "game/core/progress/GameData.h"
#include "game/core/text/LocalText.h"
#include "game/menu/GunCanvas.h"

namespace rg::game {

void GunCanvas::OnClickClearData() {
    Prefs::DeleteAll();
    log::Info("清除所有数据~~~~~~~~~~");
    // Memory follows the emptied store, and the garage is built afresh so
    // every panel shows the new state.
    GameData::Instance().ReloadStoredValues();
    GameData::Instance().ExperienceGunID(0);
    Engine::Current().scenes().LoadScene(GameConfig::S_MAIN);
}

void GunCanvas::OnClickSetLevel() {
    if (!levelInput) return;
    const std::string& s = levelInput->text;
    int value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || end != s.data() + s.size() || value <= 0) return;
    GameData::Instance().Level(value);
    if (levelText) levelText->UpdateText(value);
    UpdateCurrentGun();
}

void GunCanvas::OnClickCoinsTest() { GameData::Instance().AddCoins(kCoinsTestAmount, true); }

}  // namespace rg::game
