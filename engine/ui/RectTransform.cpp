/*
 * Computes UI rectangles on demand and writes the resulting pivot positions into the Transforms.
 * RectIn turns anchors and size into a rectangle with its origin at the pivot, and ApplySelf also
 * places that pivot in the parent's rectangle. Size queries only recurse up through the parents,
 * while matrix queries first lay out the chain from the root down, so they move Transforms
 * although they are const.
 */
#include "engine/ui/RectTransform.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace rg::ui {

void RectTransform::OnCreate() {
    // A root canvas that was created before this component was added.
    if (auto* c = GetComponent<Canvas>(); c && !drivingCanvas) c->AdoptRect(this);
}

void RectTransform::SetOffsetMin(Vec2 v) {
    // Moves the lower-left corner and leaves offsetMax as it was. With pivot 0.5, size 100 and
    // position 0, offsetMin is -50; setting -30 gives d = 20, size 80 and position 10, and
    // offsetMax stays 50.
    const Vec2 d = v - offsetMin();
    sizeDelta -= d;
    anchoredPosition += d * (Vec2(1) - pivot);
}

void RectTransform::SetOffsetMax(Vec2 v) {
    const Vec2 d = v - offsetMax();
    sizeDelta += d;
    anchoredPosition += d * pivot;
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = int(axis);
    const Rect pr = ParentRectLocal();
    const float parentSize = i == 0 ? pr.width : pr.height;
    // The anchors' span already supplies part of the size. In a parent 800 wide with anchors 0.25
    // and 0.75, asking for 500 stores 500 - 400 = 100.
    sizeDelta[i] = size - parentSize * (anchorMax[i] - anchorMin[i]);
}

Vec3 RectTransform::localScale() const { return transform().localScale(); }
void RectTransform::SetLocalScale(Vec3 s) { transform().SetLocalScale(s); }
Quat RectTransform::localRotation() const { return transform().localRotation(); }
void RectTransform::SetLocalRotation(Quat q) { transform().SetLocalRotation(q); }

// Layout walks up the tree for every rectangle asked for (drawing and every
// pointer event's hit tests): the engine's type bits find the parent's
// rectangle without a dynamic_cast per component.
RectTransform* RectTransform::parentRect() const {
    Transform* p = transform().parent();
    // Looks at the immediate parent only: one without a RectTransform ends the chain, and this
    // element is then laid out as a root against an empty rectangle.
    return p ? Engine::Current().FirstOf<RectTransform>(p->gameObject()) : nullptr;
}

Rect RectTransform::ParentRectLocal() const {
    RectTransform* p = parentRect();
    return p ? p->rect() : Rect{};
}

Vec2 RectTransform::size() const {
    const Rect r = RectIn(ParentRectLocal());
    return {r.width, r.height};
}

Rect RectTransform::RectIn(const Rect& pr) const {
    // Must precede the reads below, so that what the canvas sets on this element counts in the
    // result.
    if (drivingCanvas) drivingCanvas->DriveRootRect();
    const Vec2 s = (anchorMax - anchorMin) * Vec2(pr.width, pr.height) + sizeDelta;
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

Rect RectTransform::rect() const { return RectIn(ParentRectLocal()); }

Rect RectTransform::ApplySelf(const Rect& pr) const {
    const Rect own = RectIn(pr);
    const Vec2 prMin(pr.x, pr.y), prSize(pr.width, pr.height);
    // The pivot's reference point between the anchors. For a parent from x = -400 to 400, anchors
    // 0 and 1 and pivot 0.25, it is -400 + 800 * 0.25 = -200.
    const Vec2 anchorRef = prMin + prSize * (anchorMin + (anchorMax - anchorMin) * pivot);
    const Vec2 p = anchorRef + anchoredPosition;
    Transform& t = transform();
    const Vec3 old = t.localPosition();
    // Written only on a change; z is not part of the layout and is kept.
    if (old.x != p.x || old.y != p.y) t.SetLocalPosition({p.x, p.y, old.z});
    return own;
}

void RectTransform::ApplyLayout() const { LayOutFromRoot(); }

Rect RectTransform::LayOutFromRoot() const {
    const RectTransform* p = parentRect();
    return ApplySelf(p ? p->LayOutFromRoot() : Rect{});
}

void RectTransform::ApplyLayoutRecursive() const {
    // Children are laid out top-down from here, each in its parent's
    // rectangle, which is already current.
    Engine& engine = Engine::Current();
    std::vector<std::pair<const RectTransform*, Rect>> stack{{this, LayOutFromRoot()}};
    while (!stack.empty()) {
        const auto [r, own] = stack.back();
        stack.pop_back();
        for (Transform* c : r->transform().children()) {
            // A child without a RectTransform is skipped together with everything below it.
            if (auto* cr = engine.FirstOf<RectTransform>(c->gameObject()))
                stack.emplace_back(cr, cr->ApplySelf(own));
        }
    }
}

std::array<Vec3, 4> RectTransform::GetLocalCorners() const {
    const Rect r = rect();
    return {Vec3(r.x, r.y, 0), Vec3(r.x, r.y + r.height, 0), Vec3(r.x + r.width, r.y + r.height, 0),
            Vec3(r.x + r.width, r.y, 0)};
}

Mat4 RectTransform::localToWorldMatrix() const {
    ApplyLayout();
    return transform().localToWorldMatrix();
}

Mat4 RectTransform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

std::array<Vec3, 4> RectTransform::GetWorldCorners() const {
    const Mat4 m = localToWorldMatrix();
    auto corners = GetLocalCorners();
    for (auto& c : corners) c = Vec3(m * Vec4(c, 1));
    return corners;
}

}  // namespace rg::ui
