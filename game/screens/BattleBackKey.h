#pragma once
// The back key in the battle (Esc on desktop): closes the topmost open
// panel, or pauses the running battle as the pause button does.
//   shop panel            closed
//   pause panel           continue
//   out-of-ammo prompt    its close (the level is lost)
//   continue offer        declined once its decline button shows, else nothing
//   end screen            collect once it is open, nothing while it opens
//   running battle        pause (not during the last shot or with the pause
//                         button hidden)
// Coming back from the background (another app or tab was in front) pauses
// a running battle the same way and leaves an open panel as it is.
#include <string>

#include "engine/core/Component.h"

namespace rg::game {

class BattleBackKey : public Component {
  public:
    void Update() override;
    // What one press does; public for tests.
    void Back();

  private:
    // True when a panel is open (or no battle runs); `close` answers it as
    // the back key does.
    bool AnswerOpenPanel(bool close);
    void PauseRunningBattle();
};

}  // namespace rg::game
