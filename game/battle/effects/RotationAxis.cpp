#include "game/battle/effects/RotationAxis.h"

#include "engine/core/Transform.h"

namespace rg::game {

void RotationAxis::Update() {
    Transform& t = transform();
    // Post-multiplied: about the object's own up axis, not the world's.
    t.SetRotation(t.rotation() * AngleAxis(kDegreesPerFrame, kUp));
}

}  // namespace rg::game
