#include "game/battle/player/CameraShake.h"

#include "engine/render/anim/Animator.h"

namespace rg::game {

void CameraShake::ShakeCamera() {
    if (CamerShakeAnimator) CamerShakeAnimator->SetTrigger(kTrigger);
}

}  // namespace rg::game
