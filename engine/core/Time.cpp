/*
 * Answers from the current engine's TimeState, without reading a clock, so values hold until that
 * state is updated. Inside a fixed step, deltaTime and time switch to the fixed values, while the
 * unscaled ones do not.
 */
#include "engine/core/Time.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace rg {

namespace {
TimeState& State() { return Engine::Current().time(); }
}  // namespace

float Time::deltaTime() {
    const TimeState& t = State();
    return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
}
float Time::unscaledDeltaTime() { return State().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return State().fixedDeltaTime; }
float Time::timeScale() { return State().timeScale; }
// A negative scale becomes 0, so game time cannot run backwards.
void Time::SetTimeScale(float scale) { State().timeScale = std::max(0.0f, scale); }
float Time::time() { return float(State().inFixedStep ? State().fixedTime : State().time); }
float Time::unscaledTime() { return float(State().unscaledTime); }
float Time::realtimeSinceStartup() { return float(State().unscaledTime); }
int Time::frameCount() { return State().frameCount; }

}  // namespace rg
