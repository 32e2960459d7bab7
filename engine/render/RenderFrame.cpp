/*
 * Appends quads to a frame's geometry streams and empties a frame for reuse.
 */
#include "engine/render/RenderFrame.h"

namespace rg {

void DynamicGeometry::AddQuad(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c,
                              const DrawVertex& d) {
    const uint32_t base = uint32_t(vertices->size());
    vertices->push_back(a);
    vertices->push_back(b);
    vertices->push_back(c);
    vertices->push_back(d);
    // Two triangles sharing the a-c diagonal: with base 8 they are 8 9 10 and 8 10 11.
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices->push_back(base + i);
}

void RenderFrame::Clear() {
    vertices.clear();
    indices.clear();
    passes.clear();
    stats = {};
}

}  // namespace rg
