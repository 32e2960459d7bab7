#pragma once
// Marks the side a boss's wreck piece flies to when the boss breaks apart:
// the piece is thrown away from the boss's centre through this point. No
// data, no behaviour.
#include <string>

#include "engine/core/Component.h"

namespace rg::game {

class BossBoomPoint : public Component {
  public:
};

}  // namespace rg::game
