#pragma once
// A bullet mark that wraps the surface it lands on: the triangles of the hit
// meshes are cut to the mark's box (its local unit cube) and the pieces
// become this object's own run-time mesh, textured across the box's local x
// and z (its local y is the surface normal).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Bounds.h"

namespace rg {
class Mesh;
class MeshFilter;
class MeshRenderer;
}  // namespace rg

namespace rg::game {

class MeshDecal : public Component {
  public:
    // The generated mark mesh (null until a mark has been built).
    std::shared_ptr<Mesh> currMesh;
    // Growing lists while a mark is built, in the decal's local space.
    std::vector<Vec3> vertices;
    std::vector<Vec3> normals;
    std::vector<int> indices;
    std::vector<Vec2> texcoords;

    void OnCreate() override;

    // Builds the mark on those of the given renderers whose world bounds
    // meet the decal's box, and shows it in this object's mesh slot.
    void GetTargetObjects(const std::vector<Ref<MeshRenderer>>& _meshRenderers);

    // The world-space box the mark covers: the local unit cube, transformed.
    Bounds WorldBox() const;

    // Vertices closer than this are merged into one.
    static constexpr float kWeldDistance = 0.01f;
    // Every vertex is lifted this far along its normal against z-fighting.
    static constexpr float kLift = 0.001f;

  private:
    void FindSlot();
    void CutMesh(const MeshRenderer& target);
    void AddPolygon(const std::vector<Vec3>& polygon, Vec3 normal);
    int AddVertex(Vec3 p, Vec3 normal);
    void Finish();

    Ref<MeshFilter> filter_;
    Ref<MeshRenderer> renderer_;
};

}  // namespace rg::game
