/*
 * Turns a sprite, or plain colour without one, into quads or a triangle fan. OnPopulateMesh first
 * fits the drawing rectangle, then hands it with the sprite's texture coordinates to one generator
 * per image type. Every generator appends to a mesh that was just cleared, so returning early
 * draws nothing. Texture coordinates travel as a Vec4 holding the minimum corner in x, y and the
 * maximum corner in z, w.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ui/RectTransform.h"

namespace rg::ui {

namespace {
constexpr float kPi = 3.14159265358979f;

// Vertex at `p` inside rectangle `r`, with texture coordinates mapped
// linearly from `r` onto `uv`.
UIVertex VertAt(Vec2 p, Rect r, Vec4 uv, Color32 c) {
    // A rectangle without width or height maps to the minimum coordinate instead of dividing by
    // zero.
    const float tx = r.width != 0 ? (p.x - r.x) / r.width : 0;
    const float ty = r.height != 0 ? (p.y - r.y) / r.height : 0;
    return UIVertex::Make(p, c, {uv.x + (uv.z - uv.x) * tx, uv.y + (uv.w - uv.y) * ty});
}

// Corners go top left, top right, bottom right, bottom left, which is clockwise with y pointing
// up.
void AddRectQuad(VertexHelper& vh, Vec2 mn, Vec2 mx, Vec2 uvMin, Vec2 uvMax, Color32 c) {
    vh.AddQuad(UIVertex::Make({mn.x, mx.y}, c, {uvMin.x, uvMax.y}),
               UIVertex::Make({mx.x, mx.y}, c, {uvMax.x, uvMax.y}),
               UIVertex::Make({mx.x, mn.y}, c, {uvMax.x, uvMin.y}),
               UIVertex::Make({mn.x, mn.y}, c, {uvMin.x, uvMin.y}));
}
}  // namespace

std::shared_ptr<UITexture> Image::mainTexture() const {
    return sprite && sprite->texture ? sprite->texture : UITexture::White();
}

uint64_t Image::GeometryKey() const {
    uint64_t h = Graphic::GeometryKey();
    // The sprite counts by address, so editing a sprite in place, its border for instance, needs
    // SetVerticesDirty.
    h = Mix(h, uint64_t(reinterpret_cast<uintptr_t>(sprite.get())));
    // Each setting has its own bits, so no two combinations of the declared values collide. Filled
    // (3), Radial360 (4) and origin 2 give 3 + 64 + 512 = 579, before the three flags.
    h = Mix(h, uint64_t(type) | uint64_t(fillMethod) << 4 | uint64_t(fillOrigin) << 8 |
                   uint64_t(fillClockwise) << 12 | uint64_t(preserveAspect) << 13 |
                   uint64_t(fillCenter) << 14);
    return Mix(h, drawnFillAmount());
}

Rect Image::DrawingRect() const {
    Rect r = rectTransform()->rect();
    if (!preserveAspect || !sprite || sprite->rect.height <= 0 || r.height <= 0) return r;
    const float spriteRatio = sprite->rect.width / sprite->rect.height;
    const float rectRatio = r.width / r.height;
    const Vec2 pivot = rectTransform()->pivot;
    // The sprite is relatively wider than the rectangle, so the full width stays and the height
    // shrinks; otherwise the reverse. A square sprite in a 200 by 100 rectangle becomes 100 wide,
    // and a pivot of 0.5 moves it 50 to the right.
    if (spriteRatio > rectRatio) {
        const float h = r.width / spriteRatio;
        r.y += (r.height - h) * pivot.y;
        r.height = h;
    } else {
        const float w = r.height * spriteRatio;
        r.x += (r.width - w) * pivot.x;
        r.width = w;
    }
    return r;
}

void Image::OnPopulateMesh(VertexHelper& vh) {
    vh.Clear();
    const Rect r = DrawingRect();
    const Vec4 uv = sprite ? sprite->uvRect() : Vec4(0, 0, 1, 1);
    switch (type) {
        case ImageType::Simple:
            GenerateSimple(vh, r, uv);
            break;
        case ImageType::Sliced:
            GenerateSliced(vh, r, uv);
            break;
        case ImageType::Filled:
            GenerateFilled(vh, r, uv);
            break;
    }
}

void Image::GenerateSimple(VertexHelper& vh, Rect r, Vec4 uv) const {
    AddRectQuad(vh, {r.x, r.y}, {r.x + r.width, r.y + r.height}, {uv.x, uv.y}, {uv.z, uv.w},
                Color32(color));
}

void Image::GenerateSliced(VertexHelper& vh, Rect r, Vec4 uv) const {
    if (!sprite || sprite->border == Vec4(0)) {
        GenerateSimple(vh, r, uv);
        return;
    }
    Vec4 b = sprite->border;  // left, bottom, right, top in sprite pixels = layout units
    // A rectangle smaller than its borders shrinks them proportionally.
    const float sx = b.x + b.z > r.width && b.x + b.z > 0 ? r.width / (b.x + b.z) : 1;
    // The two axes shrink independently. Borders of 20 and 20 in a height of 30 scale by 0.75 to
    // 15 each, leaving no middle row.
    const float sy = b.y + b.w > r.height && b.y + b.w > 0 ? r.height / (b.y + b.w) : 1;
    const float tw = float(sprite->texture->width()), th = float(sprite->texture->height());
    const float xs[4] = {r.x, r.x + b.x * sx, r.x + r.width - b.z * sx, r.x + r.width};
    const float ys[4] = {r.y, r.y + b.y * sy, r.y + r.height - b.w * sy, r.y + r.height};
    // Texture coordinates use the unscaled border, so a shrunken corner still shows its whole
    // artwork. They are fractions of the whole texture: a 16 pixel border in a 256 pixel texture
    // spans 0.0625.
    const float us[4] = {uv.x, uv.x + b.x / tw, uv.z - b.z / tw, uv.z};
    const float vs[4] = {uv.y, uv.y + b.y / th, uv.w - b.w / th, uv.w};
    const Color32 c(color);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            if (x == 1 && y == 1 && !fillCenter) continue;
            // Skips empty cells, such as those of a border of zero or a middle that has been
            // squeezed out.
            if (xs[x + 1] - xs[x] <= 0 || ys[y + 1] - ys[y] <= 0) continue;
            AddRectQuad(vh, {xs[x], ys[y]}, {xs[x + 1], ys[y + 1]}, {us[x], vs[y]},
                        {us[x + 1], vs[y + 1]}, c);
        }
    }
}

void Image::GenerateFilled(VertexHelper& vh, Rect r, Vec4 uv) const {
    const float amount = drawnFillAmount();
    if (amount <= 0) return;
    const Color32 c(color);
    if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
        Vec2 mn(r.x, r.y), mx(r.x + r.width, r.y + r.height);
        const int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
        // With x = 10, width 200 and amount 0.25 the bar is 50 long: it covers 10 to 60 from the
        // left origin, 160 to 210 from the right.
        const float len = (mx[axis] - mn[axis]) * amount;
        // Origin 0 is the left / bottom edge, 1 the right / top one.
        if (fillOrigin == 1)
            mn[axis] = mx[axis] - len;
        else
            mx[axis] = mn[axis] + len;
        // Coordinates are mapped from the full rectangle, so a partial bar cuts the sprite off
        // instead of squeezing it.
        vh.AddQuad(VertAt({mn.x, mx.y}, r, uv, c), VertAt({mx.x, mx.y}, r, uv, c),
                   VertAt({mx.x, mn.y}, r, uv, c), VertAt({mn.x, mn.y}, r, uv, c));
        return;
    }
    // Radial 360: a fan from the centre, swept from the origin edge's middle
    // around the rectangle's outline, through every corner passed.
    const Vec2 centre(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
    const float hw = r.width * 0.5f, hh = r.height * 0.5f;
    if (hw <= 0 || hh <= 0) return;
    static const float kStart[4] = {-kPi / 2, 0, kPi / 2, kPi};  // bottom, right, top, left
    const float start = kStart[std::clamp(fillOrigin, 0, 3)];
    // Angles grow counterclockwise with y up, so clockwise travel subtracts.
    const float dir = fillClockwise ? -1.0f : 1.0f;
    const float sweep = amount * 2 * kPi;
    // Casts a ray from the centre and stops at the nearer side. With half sizes 50 and 20 at 45
    // degrees, the distances are about 70.7 and 28.3, so the point lies 20 right and 20 up. A ray
    // parallel to a side gets a huge distance, so the other side decides.
    auto outline = [&](float a) {
        const float cx = std::cos(a), cy = std::sin(a);
        const float tx = std::abs(cx) > 1e-6f ? hw / std::abs(cx) : 1e30f;
        const float ty = std::abs(cy) > 1e-6f ? hh / std::abs(cy) : 1e30f;
        const float t = std::min(tx, ty);
        return centre + Vec2(cx, cy) * t;
    };
    // Angles (as travelled from the start) at which the outline turns a corner.
    std::vector<float> steps{0};
    const float cornerAngles[4] = {std::atan2(hh, hw), std::atan2(hh, -hw), std::atan2(-hh, -hw),
                                   std::atan2(-hh, hw)};
    for (float ca : cornerAngles) {
        // The distance is wrapped into the range above 0 up to a full turn. A corner exactly at
        // the start thus becomes a full turn and is not added twice.
        float d = (ca - start) * dir;
        while (d <= 0) d += 2 * kPi;
        while (d > 2 * kPi) d -= 2 * kPi;
        if (d < sweep) steps.push_back(d);
    }
    steps.push_back(sweep);
    // Corners were collected in a fixed order, not in travel order. For a square filled clockwise
    // from the bottom by 0.5, the steps become 0, 45, 135 and 180 degrees, giving three triangles.
    std::sort(steps.begin(), steps.end());
    const int centreIndex = vh.currentVertCount();
    vh.AddVert(VertAt(centre, r, uv, c));
    for (float s : steps) vh.AddVert(VertAt(outline(start + dir * s), r, uv, c));
    const int n = int(steps.size());
    for (int i = 0; i + 1 < n; ++i) {
        // Keep the screen winding clockwise like the quads.
        if (fillClockwise)
            vh.AddTriangle(centreIndex, centreIndex + 1 + i, centreIndex + 2 + i);
        else
            vh.AddTriangle(centreIndex, centreIndex + 2 + i, centreIndex + 1 + i);
    }
}

}  // namespace rg::ui
