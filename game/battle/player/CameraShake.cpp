/*
 * Fires the shake trigger on the camera's animator whenever the missile damage event arrives, and
 * does nothing if no animator is assigned.
 */
#include "game/battle/player/CameraShake.h"

#include "engine/render/anim/Animator.h"
#include "game/core/config/GameConfig.h"
#include "game/core/events/OrbEvents.h"

namespace rg::game {

void CameraShake::Start() {
    OrbEvents::Instance().AddAction(GameConfig::M_DAMAGE_BY_MISSLE, this,
                                    &CameraShake::ShakeCamera);
}

void CameraShake::ShakeCamera() {
    if (CamerShakeAnimator) CamerShakeAnimator->SetTrigger(kTrigger);
}

}  // namespace rg::game
