#include "engine/render/RenderFrame.h"

namespace rg {

void DynamicGeometry::AddQuad(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c,
                              const DrawVertex& d) {
    const uint32_t base = uint32_t(vertices->size());
    vertices->insert(vertices->end(), {a, b, c, d});
    indices->insert(indices->end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void RenderFrame::Clear() {
    vertices.clear();
    indices.clear();
    passes.clear();
    stats = {};
}

}  // namespace rg
