#pragma once
// Spins an object about its own up axis by a fixed step each frame (a
// frame-rate dependent idle spin, as authored for show pieces).
#include <string>

#include "engine/core/Component.h"

namespace rg::game {

class RotationAxis : public Component {
  public:
    static constexpr float kDegreesPerFrame = 0.2f;
    void Update() override;
};

}  // namespace rg::game
