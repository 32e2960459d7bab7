#pragma once
// Makes renderer values animatable: "_Color" (channels r, g, b, a) on the
// first Renderer of the target object (a MeshRenderer, a LineRenderer). The
// clip writes the renderer's property block, so the shared material and every
// other renderer using it stay as they are. Call once at start-up, before
// clips are bound.
namespace rg {

void RegisterRendererAnimatedProperties();

}  // namespace rg
