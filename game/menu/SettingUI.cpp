/*
 * Runs the settings panel: each click handler passes its request to a service, if that service
 * exists, and plays the button sound either way. The music switch is redrawn from the audio
 * manager, at start and after each toggle.
 */
#include "game/menu/SettingUI.h"

#include "game/core/audio/OrbAudioManager.h"
#include "game/core/config/GameConfig.h"
#include "game/core/config/OrbConfig.h"
#include "game/core/events/OrbEvents.h"
#include "game/menu/MenuCommon.h"
#include "game/services/OrbGameCenter.h"
#include "game/services/native/PelNative.h"

namespace rg::game {

void SettingUI::Start() { ShowMusicSwitch(); }

void SettingUI::ShowUI() { gameObject().SetActive(true); }

void SettingUI::HideUI() { gameObject().SetActive(false); }

bool SettingUI::IsShowing() const { return gameObject().activeInHierarchy(); }

// The panel is hidden before the message goes out, so a handler that asks IsShowing gets false.
void SettingUI::OnClickClose() {
    HideUI();
    menu::PlayEffect(GameConfig::EffectBtn);
    OrbEvents::Instance().PostEvent(GameConfig::M_HIDE_SETUI);
}

void SettingUI::OnClickMusic() {
    menu::PlayEffect(GameConfig::EffectBtn);
    if (auto* audio = OrbAudioManager::Instance()) audio->OnOffMusic();
    // Read back from the manager instead of flipping the two faces, so the picture cannot drift
    // from the real setting.
    ShowMusicSwitch();
}

void SettingUI::ShowMusicSwitch() {
    OrbAudioManager* audio = OrbAudioManager::Instance();
    // Without an audio manager the switch shows its off face.
    const bool on = audio && audio->IsMusicOn();
    menu::SetShown(musicOn.get(), on);
    menu::SetShown(musicOff.get(), !on);
}

void SettingUI::OnClickRank() {
    if (auto* center = OrbGameCenter::Instance()) center->ShowLeaderboardUI();
    menu::PlayEffect(GameConfig::EffectBtn);
}

void SettingUI::OnClickShare() {
    menu::EventCustom("Click_Share");
    if (auto* native = PelNative::Instance()) native->NativeShare(OrbConfig::ShareText(), nullptr);
    menu::PlayEffect(GameConfig::EffectBtn);
}

void SettingUI::OnClickEvalution() {
    menu::EventCustom("Click_Rate");
    if (auto* native = PelNative::Instance()) native->AppEvalution(OrbConfig::AppID());
    menu::PlayEffect(GameConfig::EffectBtn);
}

}  // namespace rg::game
