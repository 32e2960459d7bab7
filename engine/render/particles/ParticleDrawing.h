#pragma once
// Feeds every live particle system to the render system's frame builder as
// a drawable: one camera-facing quad per particle (ParticleSystem::
// GetBillboards), with a shared material per blend mode and texture
// ("transparent" or "additive", the texture by resource path or a soft
// round dot). Culled, sorted and batched like any transparent renderer.
// Call once at start-up; calling again changes nothing.
#include <memory>
#include <string>

#include "engine/render/Material.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/particles/ParticleSystem.h"

namespace rg {

void RegisterParticleDrawing();
void UnregisterParticleDrawing();

// The material a system is drawn with (shared among systems alike).
std::shared_ptr<Material> ParticleMaterial(ParticleBlendMode blend, const std::string& texture);
// Appends one quad per particle, facing the view.
void BuildParticleQuads(const ParticleSystem& system, const ViewInfo& view, DynamicGeometry& out);

}  // namespace rg
