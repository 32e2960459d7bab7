#pragma once
// On each gun model of the garage carousel: the farther the model is from
// the carousel's centre, the smaller and lower it is drawn. Centred it is at
// 90 % of its authored size and 150 units up; 800 or more units away at 45 %
// and 150 units down.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace rg::game {

class GunModelScale : public Component {
  public:
    static constexpr float kFarDistance = 800;
    static constexpr float kHighY = 150;
    static constexpr float kLowY = -150;

    Vec3 baseScale{1, 1, 1};

    void Start() override;
    void Update() override;
    // Distance of the model from the centre as a share of kFarDistance (0..1).
    float CentreDistance() const;
};

}  // namespace rg::game
