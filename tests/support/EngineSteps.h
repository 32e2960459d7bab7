#pragma once
// Frames and seconds of the running engine (Engine::Current()) at one fixed
// step, for the fixtures that step an engine: a fixture inherits it and
// names its step once — the frame time by default, one physics step a
// frame for the battle fixtures whose counts are in physics steps.
#include "engine/core/Engine.h"

namespace rg::test {

inline constexpr float kFrameTime = 1.0f / 60.0f;

class EngineSteps {
  public:
    explicit EngineSteps(float step = kFrameTime) : step_(step) {}

    float Step() const { return step_; }
    // The whole frames that `seconds` take, rounded to the nearest.
    int FramesIn(float seconds) const { return int(seconds / step_ + 0.5f); }

    void Frames(int count = 1) const { FramesOf(count, step_); }
    void Seconds(float seconds) const { Frames(FramesIn(seconds)); }
    // Frames of another length, for the cases that vary the frame time.
    static void FramesOf(int count, float dt) {
        Engine& engine = Engine::Current();
        for (int i = 0; i < count; ++i) engine.Tick(dt);
    }

  private:
    float step_;
};

}  // namespace rg::test
