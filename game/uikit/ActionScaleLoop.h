#pragma once
// Pulses its object's local scale: swells by scaleDelta over scaleTime seconds
// of game time and shrinks back over the next, for ever.
#include "engine/core/Component.h"

namespace rg::game {

class ActionScaleLoop : public Component {
  public:
    void Start() override;
    void Update() override;

    float originScale = 1;  // local x scale at start; all three axes follow it
    float scaleDelta = 0.3f;
    float scaleTime = 1;
    float curScaleTime = 0;
};

}  // namespace rg::game
