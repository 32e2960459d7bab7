#pragma once
// Colours every glyph of a text with a three-colour vertical gradient: each
// glyph quad is split at half height into an upper band (`colorTop` to
// `colorCenter`) and a lower band (`colorCenter` to `colorBottom`). With
// `MultiplyTextColor` the band colours multiply the text's own colours
// instead of replacing them.
#include "engine/core/Color.h"
#include "engine/ui/BaseMeshEffect.h"

namespace rg::game {

class Gradient3TextEffect : public ui::BaseMeshEffect {
  public:
    Color colorTop{1, 0, 0, 1};
    Color colorCenter{0, 0, 1, 1};
    Color colorBottom{0, 1, 0, 1};
    bool MultiplyTextColor = false;

    void ModifyMesh(ui::VertexHelper& vh) override;
    // Rebuilds the mesh: 12 vertices and 4 separate triangles per glyph.
    void ModifyVertices(ui::VertexHelper& vh) const;

    // Channel-wise product, (a * b) >> 8: multiplying by white darkens by one step.
    static Color32 Multiply(Color32 a, Color32 b);
    // The vertex half-way between two glyph corners, coloured as the centre band.
    ui::UIVertex calcCenterVertex(const ui::UIVertex& top, const ui::UIVertex& bottom) const;
    ui::UIVertex multiplyColor(ui::UIVertex vertex, Color color) const;
};

}  // namespace rg::game
