#pragma once
// Base of everything the render system draws: materials (one per submesh),
// a property block of per-renderer overrides, and a sorting order among
// transparent renderers. The RenderSystem finds renderers through the
// engine's list of enabled ones; a disabled renderer or one on an inactive
// object is not drawn.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/RenderFrame.h"

namespace rg {

class Mesh;

class Renderer : public Component {
  public:
    std::vector<std::shared_ptr<Material>> sharedMaterials;
    // Transparent renderers with a higher order draw later (on top).
    int sortingOrder = 0;

    std::shared_ptr<Material> sharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> m);
    // This renderer's own copy of its first material, made on first use;
    // changes to it touch no other renderer.
    std::shared_ptr<Material> material();

    void SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }
    void GetPropertyBlock(MaterialPropertyBlock& out) const { out = block_; }
    const MaterialPropertyBlock& propertyBlock() const { return block_; }
    // The colour it is drawn with: the block's "_Color" if set, else the
    // first material's (white without one).
    Color EffectiveColor() const;

    // Axis-aligned world-space box around what it draws.
    virtual Bounds bounds() const = 0;

    // Renderers that make their geometry on the CPU each frame (lines,
    // particles) return true and append it, in world space, to `out`; it is
    // drawn two-sided with the first material. Tint is the renderer's job.
    virtual bool BuildsGeometry() const { return false; }
    virtual void BuildGeometry(const ViewInfo& /*view*/, DynamicGeometry& /*out*/) const {}
    // The mesh drawn from its own data (a mesh renderer's filter's), or null.
    virtual std::shared_ptr<Mesh> drawnMesh() const { return nullptr; }

  private:
    MaterialPropertyBlock block_;
    bool ownsMaterial_ = false;
};

}  // namespace rg
