#pragma once
// The settings panel of the garage: music on/off, the leaderboard list,
// sharing, rating the game in its store, and close (which tells the garage
// to show itself again with M_HIDE_SETUI). It keeps no state of its own:
// the music switch belongs to the audio manager.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace rg::game {

class SettingUI : public Component {
  public:
    // --- scene: the two faces of the music switch (one is visible) -------
    Ref<GameObject> musicOn;
    Ref<GameObject> musicOff;

    void ShowUI();
    void HideUI();
    bool IsShowing() const;
    void OnClickClose();
    void OnClickMusic();
    void OnClickRank();
    void OnClickShare();
    void OnClickEvalution();

    void Start() override;

  private:
    void ShowMusicSwitch();
};

}  // namespace rg::game
