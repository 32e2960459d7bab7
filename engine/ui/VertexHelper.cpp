/*
 * Builds a mesh as vertices plus indices and converts it to and from a flat triangle stream. To
 * replace a mesh with its rewritten stream, call Clear in between, as adding only appends.
 */
#include "engine/ui/VertexHelper.h"

namespace rg::ui {

void VertexHelper::Clear() {
    vertices_.clear();
    indices_.clear();
}

void VertexHelper::AddVert(Vec3 position, Color32 color, Vec2 uv0) {
    UIVertex v;
    v.position = position;
    v.color = color;
    v.uv0 = uv0;
    vertices_.push_back(v);
}

void VertexHelper::AddTriangle(int a, int b, int c) {
    indices_.push_back(uint32_t(a));
    indices_.push_back(uint32_t(b));
    indices_.push_back(uint32_t(c));
}

void VertexHelper::AddQuad(const UIVertex& tl, const UIVertex& tr, const UIVertex& br,
                           const UIVertex& bl) {
    const int start = currentVertCount();
    vertices_.push_back(tl);
    vertices_.push_back(tr);
    vertices_.push_back(br);
    vertices_.push_back(bl);
    AddTriangle(start, start + 1, start + 2);
    AddTriangle(start + 2, start + 3, start);
}

void VertexHelper::GetUIVertexStream(std::vector<UIVertex>& stream) const {
    stream.reserve(stream.size() + indices_.size());
    // Shared vertices are repeated: a quad's 4 vertices and 6 indices give 6 stream vertices. An
    // index outside the vertices throws.
    for (uint32_t i : indices_) stream.push_back(vertices_.at(i));
}

void VertexHelper::AddUIVertexTriangleStream(const std::vector<UIVertex>& stream) {
    const int start = currentVertCount();
    vertices_.insert(vertices_.end(), stream.begin(), stream.end());
    // With 4 vertices already present, a stream of 3 gets indices 4, 5, 6; one or two left over
    // form no triangle.
    for (size_t i = 0; i + 2 < stream.size(); i += 3) {
        AddTriangle(start + int(i), start + int(i) + 1, start + int(i) + 2);
    }
}

}  // namespace rg::ui
