#pragma once
// The marker inside a road segment: when the player's car (tagged "Player")
// enters it, it posts M_CAR_GROUND_TRIGGER so the road recycles a segment.
// Contacts with anything else are ignored.
#include <string>

#include "engine/core/Component.h"

namespace rg::game {

class GroundTrigger : public Component {
  public:
    void OnTriggerEnter(const Contact& contact) override;
};

}  // namespace rg::game
