#pragma once
// The tank's shell: lobbed under gravity toward the player's car, upward and
// forward in proportion to the distance along the road, nose along its
// flight path. It explodes on the ground as a missile does.
#include <string>

#include "game/battle/enemies/MissleCon.h"

namespace rg::game {

class MissleTank : public MissleCon {
  public:
    static constexpr float kRise = 0.4f;      // upward speed per unit of distance
    static constexpr float kForward = 0.65f;  // speed toward -z per unit of distance

    void InitData(Vec3 _pos) override;

    void FixedUpdate() override;
};

}  // namespace rg::game
