#pragma once
// The battle's facade for the player's car: enemies, missiles and the
// spawner ask it for the car's position and forward speed.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace rg::game {

class RoleCarCon;

class RoleManager : public Component {
  public:
    // The car among this object's children, found at start.
    Ref<RoleCarCon> roleCar;

    // The car's world position (the origin when there is no car).
    Vec3 RolePosition();
    // The car's speedZ (0 when there is no car).
    float RoleSpeed();

    void Start() override;

  private:
    RoleCarCon* Car();
};

}  // namespace rg::game
