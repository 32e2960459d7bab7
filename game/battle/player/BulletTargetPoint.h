#pragma once
// Marks the point on a boss that the last bullet homes on. It has no
// behaviour; the bullet manager places the marker's template as a child of
// the hit object, so the point moves with the boss.
#include <string>

#include "engine/core/Component.h"

namespace rg::game {

class BulletTargetPoint : public Component {
  public:
};

}  // namespace rg::game
