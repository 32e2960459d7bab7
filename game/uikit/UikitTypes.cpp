#include "game/uikit/UikitTypes.h"

#include "engine/assets/Reflection.h"
#include "game/uikit/ActionBezier.h"
#include "game/uikit/ActionColorLoop.h"
#include "game/uikit/ActionJump.h"
#include "game/uikit/ActionMove.h"
#include "game/uikit/ActionRotation.h"
#include "game/uikit/ActionScaleLoop.h"
#include "game/uikit/ActionShake.h"

namespace rg::game {

void RegisterGameUikitTypes(TypeRegistry& reg) {
    // The one-shot actions are started by code; they have nothing to author.
    RegisterComponent<ActionMove>(reg, "ActionMove");
    RegisterComponent<ActionBezier>(reg, "ActionBezier");
    RegisterComponent<ActionJump>(reg, "ActionJump");

    RegisterEnum<ActionRotation::RotationType>(reg, "RotationType")
        .Value("ONCE", ActionRotation::RotationType::ONCE)
        .Value("LOOP", ActionRotation::RotationType::LOOP)
        .Value("PINGPONG", ActionRotation::RotationType::PINGPONG);
    RegisterComponent<ActionRotation>(reg, "ActionRotation")
        .Field("rotationType", &ActionRotation::rotationType)
        .Field("rotationAngle", &ActionRotation::rotationAngle)
        .Field("actionTime", &ActionRotation::actionTime)
        .Field("resetRotation", &ActionRotation::resetRotation)
        .Field("timeScale", &ActionRotation::timeScale);
    RegisterComponent<ActionColorLoop>(reg, "ActionColorLoop")
        .Field("isImage", &ActionColorLoop::isImage)
        .Field("colorFrom", &ActionColorLoop::colorFrom)
        .Field("colorTo", &ActionColorLoop::colorTo)
        .Field("time", &ActionColorLoop::time);
    RegisterComponent<ActionScaleLoop>(reg, "ActionScaleLoop")
        .Field("scaleDelta", &ActionScaleLoop::scaleDelta)
        .Field("scaleTime", &ActionScaleLoop::scaleTime);
    RegisterComponent<ActionShake>(reg, "ActionShake")
        .Field("shakeX", &ActionShake::shakeX)
        .Field("shakeY", &ActionShake::shakeY)
        .Field("shakeNumber", &ActionShake::shakeNumber);
}

}  // namespace rg::game
