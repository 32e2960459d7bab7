#include "game/battle/effects/ParticleEffect.h"

#include "engine/core/GameObject.h"
#include "engine/render/particles/ParticleSystem.h"

namespace rg::game {

void ParticleEffect::Start() { CollectParticles(); }

void ParticleEffect::CollectParticles() {
    particles = gameObject().GetComponentsInChildren<ParticleSystem>(true);
    collected_ = true;
}

void ParticleEffect::PlayEffect() {
    // A request in the frame the effect was created comes before its start.
    if (!collected_) CollectParticles();
    for (ParticleSystem* ps : particles) {
        if (ps) ps->Play();
    }
}

}  // namespace rg::game
