#pragma once
// Colours every glyph of a text with a two-colour vertical gradient: the top
// corners of each glyph quad take `colorTop`, the bottom corners
// `colorBottom`. The text's own colours are replaced.
#include <vector>

#include "engine/core/Color.h"
#include "engine/ui/BaseMeshEffect.h"

namespace rg::game {

class Gradient2TextEffect : public ui::BaseMeshEffect {
  public:
    Color colorTop{1, 0, 0, 1};
    Color colorBottom{0, 1, 0, 1};

    void ModifyMesh(ui::VertexHelper& vh) override;
    // Colours a glyph stream: six vertices per glyph, top-left, top-right,
    // bottom-right, bottom-right, bottom-left, top-left.
    void ModifyVertices(std::vector<ui::UIVertex>& verts) const;
    static void setColor(std::vector<ui::UIVertex>& verts, int index, Color32 c);
};

}  // namespace rg::game
