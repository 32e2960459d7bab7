/*
 * Splits glyph quads in two so that a third colour can sit at half height. ModifyVertices reads
 * the old triangles, derives coloured corners and two middle vertices, and writes a new mesh in
 * their place. The corner and middle helpers apply the same choice between multiplying and
 * replacing the text colour.
 */
#include "game/uikit/Gradient3TextEffect.h"

#include <vector>

namespace rg::game {

void Gradient3TextEffect::ModifyMesh(ui::VertexHelper& vh) {
    if (!isActiveAndEnabled()) return;
    ModifyVertices(vh);
}

Color32 Gradient3TextEffect::Multiply(Color32 a, Color32 b) {
    // The product is widened before the shift so it can't overflow 8 bits: 200 * 128 >> 8 gives
    // 100.
    auto mul = [](uint8_t x, uint8_t y) { return uint8_t((unsigned(x) * unsigned(y)) >> 8); };
    return {mul(a.r, b.r), mul(a.g, b.g), mul(a.b, b.b), mul(a.a, b.a)};
}

ui::UIVertex Gradient3TextEffect::multiplyColor(ui::UIVertex vertex, Color color) const {
    const Color32 band(color);
    // Replacing takes the band's alpha as well, so the text's own alpha has no effect in that
    // mode.
    vertex.color = MultiplyTextColor ? Multiply(vertex.color, band) : band;
    return vertex;
}

ui::UIVertex Gradient3TextEffect::calcCenterVertex(const ui::UIVertex& top,
                                                   const ui::UIVertex& bottom) const {
    ui::UIVertex c;
    c.position = (top.position + bottom.position) / 2.0f;
    c.normal = (top.normal + bottom.normal) / 2.0f;
    c.tangent = (top.tangent + bottom.tangent) / 2.0f;
    c.uv0 = (top.uv0 + bottom.uv0) / 2.0f;
    c.uv1 = (top.uv1 + bottom.uv1) / 2.0f;
    c.uv2 = Vec2(0, 0);
    c.uv3 = Vec2(0, 0);
    const Color32 center(colorCenter);
    if (MultiplyTextColor) {
        // Averages the corners before tinting, so the middle follows the text's own colours.
        const Color32 blend(Color::Lerp(top.color.ToColor(), bottom.color.ToColor(), 0.5f));
        c.color = Multiply(blend, center);
    } else {
        c.color = center;
    }
    return c;
}

void Gradient3TextEffect::ModifyVertices(ui::VertexHelper& vh) const {
    std::vector<ui::UIVertex> s;
    s.reserve(size_t(vh.currentVertCount()));
    vh.GetUIVertexStream(s);
    // The vertices must be copied out before this, as clearing empties the mesh they come from.
    vh.Clear();
    for (size_t i = 0; i + 6 <= s.size(); i += 6) {
        // Six incoming vertices hold four corners: the third and fourth are both bottom right, the
        // first and last both top left.
        const ui::UIVertex tl = multiplyColor(s[i], colorTop);
        const ui::UIVertex tr = multiplyColor(s[i + 1], colorTop);
        const ui::UIVertex bl = multiplyColor(s[i + 4], colorBottom);
        const ui::UIVertex br = multiplyColor(s[i + 3], colorBottom);
        // The centre vertices blend the incoming corners' own colours.
        const ui::UIVertex cl = calcCenterVertex(s[i], s[i + 4]);
        const ui::UIVertex cr = calcCenterVertex(s[i + 1], s[i + 2]);
        // The first six vertices form the upper band and the last six the lower, already in
        // triangle order.
        for (const ui::UIVertex* v : {&tl, &tr, &cr, &cr, &cl, &tl, &cl, &cr, &br, &br, &bl, &cl})
            vh.AddVert(*v);
    }
    // The mesh was cleared and refilled by twelves, so each step covers one glyph, and its
    // triangles share no vertices.
    for (int j = 0; j < vh.currentVertCount(); j += 12) {
        vh.AddTriangle(j, j + 1, j + 2);
        vh.AddTriangle(j + 3, j + 4, j + 5);
        vh.AddTriangle(j + 6, j + 7, j + 8);
        vh.AddTriangle(j + 9, j + 10, j + 11);
    }
}

}  // namespace rg::game
