#pragma once
// The pause panel: M_SHOW_PAUSE pauses the battle and shows it; continue
// resumes, the garage button resumes and returns to the main scene without
// paying the level's coins.
#include <string>

#include "engine/core/Component.h"

namespace rg::game {

class PauseUI : public Component {
  public:
    // Called by the battle controller when the scene is created.
    void InitData();
    void ShowUI();
    void HideUI();
    void OnClickContinue();
    void OnClickMain();

    // Handler of M_SHOW_PAUSE.
    void ShowPause();
};

}  // namespace rg::game
