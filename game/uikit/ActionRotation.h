#pragma once
// Turns its object by local Euler angles: once over a duration, in a steady
// loop, or back and forth. Runs by itself from the moment it starts, in game
// time, or in real time when `timeScale` is false (it keeps turning while the
// game is paused).
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace rg::game {

class ActionRotation : public Component {
  public:
    enum class RotationType : int32_t { ONCE = 0, LOOP = 1, PINGPONG = 2 };

    void StopAction() { finishAction = true; }
    void PauseAction() { isPause = true; }
    void ResumeAction() { isPause = false; }

    void OnEnable() override;
    void Start() override;
    void Update() override;

    // Authored.
    RotationType rotationType = RotationType::ONCE;
    Vec3 rotationAngle{0};  // degrees
    float actionTime = 1;   // seconds
    bool resetRotation = true;
    bool timeScale = true;  // true: game time; false: real time

    // Run-time state.
    Vec3 localRotion{0};
    Vec3 rotationSp{0};
    Vec3 originRotation{0};
    float curTime = 0;
    bool finishAction = false;
    bool isPause = false;
};

}  // namespace rg::game
