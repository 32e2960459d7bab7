#pragma once
// A short positional shake: shakeNumber steps 0.033 s of game time apart,
// each putting the object at a random local offset within shakeX / shakeY of
// where it started; the last step puts it back. Calls while shaking are
// ignored.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace rg::game {

class ActionShake : public Component {
  public:
    static constexpr float kStepSeconds = 0.033f;

    void StartAction();
    bool isShaking() const { return shakeNumber_c > 0; }

    // Authored.
    float shakeX = 0.02f;
    float shakeY = 0.02f;
    int shakeNumber = 4;

    // Run-time state.
    int shakeNumber_c = 0;  // steps left; 0 when idle
    Vec3 originPosition{0};

  private:
    void Step();
};

}  // namespace rg::game
