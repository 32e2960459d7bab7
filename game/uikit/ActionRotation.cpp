/*
 * Computes local angles each frame as an offset from the rotation recorded in Start. The one-shot
 * and back-and-forth modes derive the offset from curTime, while the loop mode accumulates it in
 * localRotion. Stopping and completing a single turn share finishAction, which Start clears;
 * pausing uses a separate flag, so it can be resumed with the progress intact.
 */
#include "game/uikit/ActionRotation.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/uikit/TweenMath.h"

namespace rg::game {

void ActionRotation::OnEnable() {
    // On the very first enabling nothing has been recorded yet, so the
    // object is turned to (0, 0, 0) before Start records its origin.
    if (resetRotation) transform().SetLocalEulerAngles(originRotation);
}

void ActionRotation::Start() {
    originRotation = transform().localEulerAngles();
    // Degrees per second for the loop mode: 90 degrees over 2 s gives 45.
    rotationSp = rotationAngle / actionTime;
    curTime = 0;
    finishAction = false;
    isPause = false;
    localRotion = originRotation;
}

void ActionRotation::Update() {
    if (finishAction || isPause) return;
    const float dt = timeScale ? Time::deltaTime() : Time::unscaledDeltaTime();
    switch (rotationType) {
        case RotationType::ONCE:
            curTime += dt;
            if (curTime >= actionTime) {
                // Writes the exact final angles, since curTime has usually passed actionTime by
                // part of a frame.
                transform().SetLocalEulerAngles(originRotation + rotationAngle);
                finishAction = true;
            } else {
                transform().SetLocalEulerAngles(originRotation +
                                                rotationAngle * (curTime / actionTime));
            }
            break;
        case RotationType::LOOP:
            // Accumulates in its own field, so the loop doesn't depend on how the transform
            // reports angles back.
            localRotion += rotationSp * dt;
            transform().SetLocalEulerAngles(localRotion);
            break;
        case RotationType::PINGPONG:
            curTime += dt;
            transform().SetLocalEulerAngles(
                originRotation + rotationAngle * (PingPong(curTime, actionTime) / actionTime));
            break;
    }
}

}  // namespace rg::game
