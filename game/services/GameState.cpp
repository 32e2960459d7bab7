/*
 * Clears the process-wide state from the top down: singletons, then native helpers and service
 * backends, then the stored settings, and the engine's own state last.
 */
#include "game/services/GameState.h"

#include "engine/state/EngineState.h"
#include "game/core/Foundation.h"
#include "game/core/config/DeploymentConfig.h"
#include "game/core/config/OrbConfig.h"
#include "game/core/events/Singletons.h"
#include "game/core/progress/GameData.h"
#include "game/core/scenes/ClearSceneData.h"
#include "game/services/Services.h"
#include "game/services/native/DesktopToasts.h"
#include "game/services/native/OrbVibrationManager.h"
#include "game/services/native/PelAndroidNative.h"

namespace rg::game {

void ResetGameState() {
    Singletons::DropAll();
    PelAndroidNative::ResetForTests();
    OrbVibrationManager::ResetForTests();
    DesktopToasts::Clear();
    // OrbAdmob holds raw pointers into the ads backend, so the wrappers are dropped before this
    // frees it.
    Services::Uninstall();
    GameData::SetNoticeShower({});
    DeploymentConfig::Forget();
    OrbConfig::Forget();
    ResetFoundation();
    ClearSceneData::nextScene = 0;
    ResetEngineState();
}

}  // namespace rg::game
