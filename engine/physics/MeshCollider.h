#pragma once
// A convex hull around a mesh's vertices. The mesh is `sharedMesh` when set,
// otherwise the object's MeshFilter mesh. Only convex hulls are supported,
// so the collider works on moving bodies (wreck pieces) as well as static
// objects.
#include <cstdint>
#include <memory>

#include "engine/physics/Collider.h"

namespace rg {

class Mesh;

class MeshCollider : public Collider {
  public:
    MeshCollider() = default;
    explicit MeshCollider(std::shared_ptr<Mesh> mesh) : sharedMesh(std::move(mesh)) {}

    std::shared_ptr<Mesh> sharedMesh;

    // The mesh the hull is built from: sharedMesh, else the MeshFilter's.
    std::shared_ptr<Mesh> SourceMesh() const;

  protected:
    Shape BuildShape(Vec3 scale) const override;
    bool ShapeSettingsChanged() const override;
    void RememberShapeSettings() override;

  private:
    std::weak_ptr<Mesh> builtMesh_;
    uint64_t builtVersion_ = 0;
};

}  // namespace rg
