#pragma once
// A triangle mesh held on the CPU: positions, normals, uvs, 8-bit vertex
// colours and triangle indices, optionally split into submeshes (one material
// each). Renderers upload it to the GPU lazily and re-upload whenever its
// version() changes, so code that edits the arrays in place must call
// MarkModified() afterwards (the builders and Append do it themselves).
//
// Winding: triangles are clockwise seen from their front, which in the
// engine's left-handed world means the outward normal is
// cross(b - a, c - a) for a triangle (a, b, c).
//
// Meshes are shared assets (std::shared_ptr); the primitives below build a
// fresh mesh on every call, so callers may edit what they get.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/Bounds.h"

namespace rg {

struct SubMesh {
    uint32_t indexStart = 0;
    uint32_t indexCount = 0;
    bool operator==(const SubMesh&) const = default;
};

class Mesh {
  public:
    std::string name;
    std::vector<Vec3> vertices;
    std::vector<Vec3> normals;        // empty or one per vertex
    std::vector<Vec2> uv;             // empty or one per vertex
    std::vector<Color32> colors;      // empty (white) or one per vertex
    std::vector<uint32_t> triangles;  // three indices per triangle
    // Empty means one submesh covering every triangle.
    std::vector<SubMesh> subMeshes;

    size_t vertexCount() const { return vertices.size(); }
    size_t triangleCount() const { return triangles.size() / 3; }
    int subMeshCount() const { return subMeshes.empty() ? 1 : int(subMeshes.size()); }
    SubMesh GetSubMesh(int index) const;

    // Smooth normals: each vertex gets the area-weighted average of the faces
    // that use it. Split vertices (as the box has) keep hard edges.
    void RecalculateNormals();
    void RecalculateBounds();
    // Recomputed on demand after MarkModified().
    const Bounds& bounds() const;

    // Adds `other`'s triangles, transformed by `matrix`, as part of the last
    // submesh. Missing normals/uvs/colours on either side are filled with
    // defaults so the arrays stay parallel.
    void Append(const Mesh& other, const Mat4& matrix = Mat4(1.0f));
    void Clear();

    // True when every index names a vertex and the optional arrays are
    // either empty or as long as `vertices`.
    bool IsValid() const;

    uint64_t version() const { return version_; }
    void MarkModified();
    // Unique per mesh, in the order meshes are made: the renderer sorts by
    // it, so the order of draws never depends on where a mesh sits in memory.
    uint64_t id() const { return id_; }

    // Primitives, centred on the origin.
    // Box of the given size; 24 vertices so each face has its own normals.
    static std::shared_ptr<Mesh> Box(Vec3 size = {1, 1, 1});
    // Upright cylinder (axis y) with caps; `segments` around (>= 3).
    static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 1.0f,
                                          int segments = 16);
    // UV sphere; `segments` around (>= 3), `rings` from pole to pole (>= 2).
    static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 16, int rings = 12);
    // Flat grid in the xz plane facing +y, `cells` squares along each side.
    static std::shared_ptr<Mesh> Plane(float width = 10.0f, float depth = 10.0f, int cells = 1);
    // Rectangle in the xy plane facing -z (towards a camera looking down +z).
    static std::shared_ptr<Mesh> Quad(float width = 1.0f, float height = 1.0f);

  private:
    static uint64_t NextId();

    mutable Bounds bounds_;
    mutable uint64_t boundsVersion_ = 0;
    uint64_t version_ = 1;
    uint64_t id_ = NextId();
};

}  // namespace rg
