#pragma once
// The mesh a graphic builds: indexed vertices plus triangles. Mesh effects
// read it as a flat triangle stream (three vertices per triangle), rewrite it
// and put it back, either as a stream or vertex by vertex.
#include <cstdint>
#include <vector>

#include "engine/ui/UIVertex.h"

namespace rg::ui {

class VertexHelper {
  public:
    void Clear();
    int currentVertCount() const { return int(vertices_.size()); }
    int currentIndexCount() const { return int(indices_.size()); }

    void AddVert(const UIVertex& v) { vertices_.push_back(v); }
    void AddVert(Vec3 position, Color32 color, Vec2 uv0);
    void AddTriangle(int a, int b, int c);
    // Adds four vertices and the two triangles (0,1,2), (2,3,0) of a quad
    // given as top-left, top-right, bottom-right, bottom-left.
    void AddQuad(const UIVertex& tl, const UIVertex& tr, const UIVertex& br, const UIVertex& bl);

    void PopulateUIVertex(UIVertex& out, int index) const { out = vertices_.at(size_t(index)); }
    void SetUIVertex(const UIVertex& v, int index) { vertices_.at(size_t(index)) = v; }

    // Appends every triangle's three vertices, in triangle order.
    void GetUIVertexStream(std::vector<UIVertex>& stream) const;
    // Adds a triangle stream: vertex i of the stream becomes index i.
    void AddUIVertexTriangleStream(const std::vector<UIVertex>& stream);

    const std::vector<UIVertex>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }

  private:
    std::vector<UIVertex> vertices_;
    std::vector<uint32_t> indices_;
};

}  // namespace rg::ui
