#pragma once
// Holds the mesh an object shows (drawn by its MeshRenderer) or is shaped by
// (a convex MeshCollider reads it). The mesh is a shared asset.
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace rg {

class MeshFilter : public Component {
  public:
    MeshFilter() = default;
    explicit MeshFilter(std::shared_ptr<Mesh> m) : mesh(std::move(m)) {}

    std::shared_ptr<Mesh> mesh;
};

}  // namespace rg
