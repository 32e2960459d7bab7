/*
 * Counts down timed steps that jitter the object around a saved position, then restores it.
 */
#include "game/uikit/ActionShake.h"

#include "engine/core/Random.h"
#include "engine/core/Transform.h"

namespace rg::game {

void ActionShake::StartAction() {
    // A restart mid-shake would record a displaced position as the origin.
    if (shakeNumber_c > 0) return;
    shakeNumber_c = shakeNumber;
    originPosition = transform().localPosition();
    Step();  // the first step happens at once
    // A count of 4 gives three random offsets and a restoring step; a count of 1 needs no timer.
    if (shakeNumber_c > 0) CallRepeating(&ActionShake::Step, kStepSeconds, kStepSeconds);
}

void ActionShake::Step() {
    shakeNumber_c -= 1;
    if (shakeNumber_c <= 0) {
        shakeNumber_c = 0;
        CancelCall(&ActionShake::Step);
        transform().SetLocalPosition(originPosition);
        return;
    }
    transform().SetLocalPosition(
        originPosition + Vec3(Random::Range(-shakeX, shakeX), Random::Range(-shakeY, shakeY), 0));
}

}  // namespace rg::game
