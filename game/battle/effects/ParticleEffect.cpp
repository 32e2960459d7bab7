#include "game/battle/effects/ParticleEffect.h"

#include "engine/core/GameObject.h"
#include "engine/render/particles/ParticleSystem.h"

namespace rg::game {

void ParticleEffect::Start() { CollectParticles(); }

void ParticleEffect::CollectParticles() {
    const auto found = gameObject().GetComponentsInChildren<ParticleSystem>(true);
    particles.assign(found.begin(), found.end());
    collected_ = true;
}

void ParticleEffect::PlayEffect() {
    // A request in the frame the effect was created comes before its start.
    if (!collected_) CollectParticles();
    for (const Ref<ParticleSystem>& ps : particles) {
        if (ps) ps->Play();
    }
}

}  // namespace rg::game
