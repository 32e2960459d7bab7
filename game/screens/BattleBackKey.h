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
#include <string>

#include "engine/core/Component.h"

namespace rg::game {

class BattleBackKey : public Component {
  public:
    void Update() override;
    // What one press does; public for tests.
    void Back();
};

}  // namespace rg::game
