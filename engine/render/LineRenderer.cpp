/*
 * Turns a list of points into quads that face the camera. The bounds and the quads both start from
 * WorldPositions, so they agree on the space the points are in. BuildGeometry measures the whole
 * line first, then adds a quad per segment, with width, colour and texture u following the
 * distance covered.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/GameObject.h"

namespace rg {

void LineRenderer::SetPosition(int index, Vec3 p) {
    if (index < 0) return;
    // Setting index 5 on an empty line makes six points; the skipped ones hold default values
    // until set.
    if (size_t(index) >= positions.size()) positions.resize(size_t(index) + 1);
    positions[size_t(index)] = p;
}

std::vector<Vec3> LineRenderer::WorldPositions() const {
    if (useWorldSpace) return positions;
    std::vector<Vec3> out;
    out.reserve(positions.size());
    for (const Vec3& p : positions) out.push_back(transform().TransformPoint(p));
    return out;
}

Bounds LineRenderer::bounds() const {
    const auto pts = WorldPositions();
    if (pts.empty()) return {transform().position(), Vec3(0)};
    Bounds b{pts[0], Vec3(0)};
    for (const Vec3& p : pts) b.Encapsulate(p);
    // The strip can turn any way, so each axis grows by half the wider end: widths 0.1 and 0.3 add
    // 0.15.
    b.extents += Vec3(std::max(startWidth, endWidth) * 0.5f);
    return b;
}

void LineRenderer::BuildGeometry(const ViewInfo& view, DynamicGeometry& out) const {
    const auto pts = WorldPositions();
    if (pts.size() < 2) return;
    // The renderer's tint multiplies the start/end colours.
    const Color tint = EffectiveColor();
    auto mul = [&](Color c) {
        return Color32(Color(c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a));
    };
    // Points at x = 0, 1 and 4 give total 4, so the segments cover t 0 to 0.25 and 0.25 to 1.
    float total = 0;
    for (size_t i = 1; i < pts.size(); ++i) total += glm::distance(pts[i - 1], pts[i]);
    float run = 0;
    for (size_t i = 1; i < pts.size(); ++i) {
        const Vec3 a = pts[i - 1], b = pts[i];
        const float len = glm::distance(a, b);
        // Repeated points would make dir divide by zero.
        if (len < 1e-6f) continue;
        const float t0 = total > 0 ? run / total : 0, t1 = total > 0 ? (run + len) / total : 1;
        run += len;
        // Widen across the line, perpendicular to both it and the view ray,
        // so the strip shows its full width to the camera.
        const Vec3 dir = (b - a) / len;
        Vec3 side = glm::cross(dir, glm::normalize((a + b) * 0.5f - view.position));
        // Seen end on, the cross product vanishes and cannot be normalised.
        if (glm::dot(side, side) < 1e-8f) side = view.right;
        side = glm::normalize(side);
        const float w0 = LerpFloat(startWidth, endWidth, t0) * 0.5f;
        const float w1 = LerpFloat(startWidth, endWidth, t1) * 0.5f;
        const Color32 c0 = mul(Color::Lerp(startColor, endColor, t0));
        const Color32 c1 = mul(Color::Lerp(startColor, endColor, t1));
        const Vec3 n = -view.forward;
        out.AddQuad({a - side * w0, n, {t0, 0}, c0}, {b - side * w1, n, {t1, 0}, c1},
                    {b + side * w1, n, {t1, 1}, c1}, {a + side * w0, n, {t0, 1}, c0});
    }
}

}  // namespace rg
