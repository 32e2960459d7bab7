#pragma once
// Draws the mesh of the MeshFilter on the same object, submesh i with
// sharedMaterials[i] (the last material repeats when there are fewer).
#include "engine/render/Renderer.h"

namespace rg {

class Mesh;
class MeshFilter;

class MeshRenderer : public Renderer {
  public:
    MeshRenderer() = default;
    explicit MeshRenderer(std::shared_ptr<Material> m) { sharedMaterials.push_back(std::move(m)); }

    // The filter's mesh, or null.
    Mesh* mesh() const;
    std::shared_ptr<Mesh> sharedMesh() const;
    Bounds bounds() const override;
    std::shared_ptr<Mesh> drawnMesh() const override { return sharedMesh(); }

  private:
    // The object's first filter, found once and kept while it lives: the
    // frame builder asks for the mesh of every renderer every frame.
    const MeshFilter* filter() const;
    mutable Ref<MeshFilter> filter_;
};

}  // namespace rg
