/*
 * Adds a back-and-forth offset to the scale recorded in Start, and writes the result to all three
 * axes.
 */
#include "game/uikit/ActionScaleLoop.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/uikit/TweenMath.h"

namespace rg::game {

void ActionScaleLoop::Start() {
    originScale = transform().localScale().x;
    curScaleTime = 0;
}

void ActionScaleLoop::Update() {
    curScaleTime += Time::deltaTime();
    // From scale 1 with the defaults, 1.5 s gives 1 + 0.5 * 0.3 = 1.15.
    const float s = originScale + PingPong(curScaleTime, scaleTime) * scaleDelta / scaleTime;
    transform().SetLocalScale(Vec3(s));
}

}  // namespace rg::game
