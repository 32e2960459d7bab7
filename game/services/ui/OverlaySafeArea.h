#pragma once
// Keeps the rectangle of its object on the screen's safe area (clear of a
// notch, rounded corners and a gesture bar), placed again whenever the
// screen changes. The services' overlays put what the player taps or reads
// under it, and only their dark covers outside.
#include "engine/core/Component.h"

namespace rg::game {

class OverlaySafeArea : public Component {
  public:
    // Places the rectangle for the screen as it is now.
    void Follow();

  protected:
    void OnCreate() override { Follow(); }
    void Update() override;

  private:
    unsigned followed_ = 0;  // the screen's change count when last placed
};

}  // namespace rg::game
