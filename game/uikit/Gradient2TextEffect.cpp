/*
 * Recolours text by unpacking its mesh into a flat triangle stream, painting the vertices in
 * groups of six and rebuilding the mesh from the result. An inactive effect leaves the mesh
 * untouched.
 */
#include "game/uikit/Gradient2TextEffect.h"

namespace rg::game {

void Gradient2TextEffect::ModifyMesh(ui::VertexHelper& vh) {
    if (!isActiveAndEnabled()) return;
    std::vector<ui::UIVertex> verts;
    verts.reserve(size_t(vh.currentVertCount()));
    vh.GetUIVertexStream(verts);
    ModifyVertices(verts);
    // Without this the recoloured triangles would be added to the old ones.
    vh.Clear();
    vh.AddUIVertexTriangleStream(verts);
}

void Gradient2TextEffect::ModifyVertices(std::vector<ui::UIVertex>& verts) const {
    const Color32 top(colorTop);
    const Color32 bottom(colorBottom);
    // Only whole quads are coloured; a stray tail would index past the end.
    for (int i = 0; i + 6 <= int(verts.size()); i += 6) {
        setColor(verts, i, top);
        setColor(verts, i + 1, top);
        // The sixth vertex repeats the top-left corner to close the second triangle, so it must
        // match the first.
        setColor(verts, i + 5, top);
        setColor(verts, i + 2, bottom);
        setColor(verts, i + 3, bottom);
        setColor(verts, i + 4, bottom);
    }
}

void Gradient2TextEffect::setColor(std::vector<ui::UIVertex>& verts, int index, Color32 c) {
    ui::UIVertex v = verts[size_t(index)];
    v.color = c;
    verts[size_t(index)] = v;
}

}  // namespace rg::game
