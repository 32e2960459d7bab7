#pragma once
// Draws every active ParticleSystem as camera-facing billboards through the
// frame builder (culled, sorted back to front and batched per blend mode
// and texture with the other transparent geometry). Call once at start-up;
// calling again does nothing.
namespace rg {

void EnableParticleDrawing();
// Forgets the particle materials and the content textures on them, so the
// next frame makes them again (after the content roots changed).
void ForgetParticleMaterials();

}  // namespace rg
