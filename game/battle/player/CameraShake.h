#pragma once
// Starts the camera-shake animation through its animator trigger. The ram
// shake of the battle is the car's own shake action; this one is kept for
// scenes that want an animated shake.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace rg {
class Animator;
}

namespace rg::game {

class CameraShake : public Component {
  public:
    static constexpr const char* kTrigger = "CameraShakeTrigger";

    Ref<Animator> CamerShakeAnimator;  // authored

    void ShakeCamera();
};

}  // namespace rg::game
