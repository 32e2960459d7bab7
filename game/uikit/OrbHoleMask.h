#pragma once
// The spotlight's mask: its rectangle lets touches through. Graphics under
// it ignore touches inside the rectangle and catch them outside, so a tap in
// the hole reaches the control beneath the dimming layer.
#include "engine/ui/Mask.h"

namespace rg::game {

class OrbHoleMask : public ui::Mask {
  public:
    bool IsRaycastLocationValid(Vec2 sp, Camera* eventCamera) override;
};

}  // namespace rg::game
