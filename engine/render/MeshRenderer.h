#pragma once
// Draws the mesh of the MeshFilter on the same object, submesh i with
// sharedMaterials[i] (the last material repeats when there are fewer).
#include "engine/render/Renderer.h"

namespace rg {

class Mesh;

class MeshRenderer : public Renderer {
  public:
    MeshRenderer() = default;
    explicit MeshRenderer(std::shared_ptr<Material> m) { sharedMaterials.push_back(std::move(m)); }
    std::string TypeName() const override { return "MeshRenderer"; }

    // The filter's mesh, or null.
    Mesh* mesh() const;
    std::shared_ptr<Mesh> sharedMesh() const;
    Bounds bounds() const override;
};

}  // namespace rg
