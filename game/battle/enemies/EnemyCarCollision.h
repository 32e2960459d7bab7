#pragma once
// The collision relay every enemy carries, on the object whose collider is
// hit by bullets and touches the player's car and other enemies. Its
// object's instance id is the enemy's key in the manager's registries.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace rg::game {

class EnemyCarCollision : public Component {
  public:
    // Called when the player's car is touched (cars only).
    std::function<void()> actionColRole;
    // Called when another enemy is touched, with that enemy's position.
    std::function<void(Vec3)> actionColEnemy;

    // Identity of the relay's own object: the enemy's key.
    int InstanceID() const;
    // The relay's world position.
    Vec3 ColPosition() const;

    void OnTriggerEnter(const Contact& other) override;
};

}  // namespace rg::game
