#pragma once
// Frame and game time. Game time advances by the scaled frame time; a time
// scale of 0 pauses physics, game-time waits and delayed calls while real-time
// ones go on. During a fixed step, deltaTime() reads the fixed step.

namespace rg {

struct TimeState {
    float deltaTime = 0;           // scaled duration of this frame
    float unscaledDeltaTime = 0;   // real duration of this frame
    float fixedDeltaTime = 0.02f;  // game time per physics step
    float timeScale = 1;
    float maximumDeltaTime = 1.0f / 3.0f;  // frames longer than this are cut short
    double time = 0;                       // game seconds since start
    double unscaledTime = 0;               // real seconds since start
    double fixedTime = 0;                  // game time of the last fixed step
    int frameCount = 0;
    bool inFixedStep = false;
};

class Time {
  public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static float timeScale();
    static void SetTimeScale(float scale);
    static float time();
    static float unscaledTime();
    static float realtimeSinceStartup();
    static int frameCount();
};

}  // namespace rg
