/*
 * Stops the battle while a panel is up and sets it going again on the way out. The pause message
 * freezes the game and then activates the panel's object. Both buttons go through the same resume
 * helper, which uses the battle controller or, when there is none, the bare time scale.
 */
#include "game/screens/PauseUI.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/battle/GameCon.h"
#include "game/core/config/GameConfig.h"
#include "game/core/events/OrbEvents.h"
#include "game/screens/ScreenCommon.h"

namespace rg::game {

namespace {
void Resume() {
    if (GameCon* con = GameCon::Instance())
        con->ResumeGame();
    else
        Time::SetTimeScale(1);
}
}  // namespace

void PauseUI::InitData() {
    OrbEvents::Instance().AddAction(GameConfig::M_SHOW_PAUSE, this, &PauseUI::ShowPause);
}

void PauseUI::ShowPause() {
    if (GameCon* con = GameCon::Instance())
        con->PauseGame();
    else
        Time::SetTimeScale(0);
    ShowUI();
}

void PauseUI::ShowUI() { gameObject().SetActive(true); }

// Hiding also resumes the game, so a caller that wants the panel gone but the battle still frozen
// can't use this.
void PauseUI::HideUI() {
    gameObject().SetActive(false);
    Resume();
}

void PauseUI::OnClickContinue() {
    screens::PlayEffect(GameConfig::EffectBtn, 1);
    HideUI();
}

void PauseUI::OnClickMain() {
    // Resumed first so that the garage runs at normal speed; the level's
    // coins are not paid.
    Resume();
    Engine::Current().scenes().LoadScene(GameConfig::S_MAIN);
    screens::PlayEffect(GameConfig::EffectBtn, 1);
}

}  // namespace rg::game
