#pragma once
// Plays a group of particle effects on request: the tank's muzzle flash is
// a few particle systems under one object that fire together.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace rg {
class ParticleSystem;
}

namespace rg::game {

class ParticleEffect : public Component {
  public:
    // The particle systems of this object and its children, found at start.
    std::vector<Ref<ParticleSystem>> particles;

    void PlayEffect();

    void Start() override;

  private:
    void CollectParticles();
    bool collected_ = false;
};

}  // namespace rg::game
