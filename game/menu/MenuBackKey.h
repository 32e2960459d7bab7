#pragma once
// The back key in the garage (Esc on desktop): closes the topmost open
// panel, or quits the game when nothing is open. It sits on an object that
// stays active while the garage screen is hidden behind the settings.
#include <string>

#include "engine/core/Component.h"

namespace rg::game {

class GunCanvas;

class MenuBackKey : public Component {
  public:
    Ref<GunCanvas> gunCanvas;

    void Update() override;
    // What one press does; public for scripted players and tests.
    void Back();
};

}  // namespace rg::game
