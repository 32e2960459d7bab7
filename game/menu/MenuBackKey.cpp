/*
 * Polls for the back key each frame; CloseTopPanel returning true uses up the press, while false
 * or a null gunCanvas quits.
 */
#include "game/menu/MenuBackKey.h"

#include "engine/core/Log.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "game/menu/GunCanvas.h"

namespace rg::game {

void MenuBackKey::Update() {
    if (Input::backPressedThisFrame()) Back();
}

void MenuBackKey::Back() {
    if (gunCanvas && gunCanvas->CloseTopPanel()) return;
    log::Info("garage: back with no panel open, quitting");
    Application::Quit();
}

}  // namespace rg::game
