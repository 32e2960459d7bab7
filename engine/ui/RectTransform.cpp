#include "engine/ui/RectTransform.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace rg::ui {

void RectTransform::OnCreate() {
    // A root canvas that was created before this component was added.
    if (auto* c = GetComponent<Canvas>(); c && !drivingCanvas) c->AdoptRect(this);
}

void RectTransform::SetOffsetMin(Vec2 v) {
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
    sizeDelta[i] = size - parentSize * (anchorMax[i] - anchorMin[i]);
}

Vec3 RectTransform::localScale() const {
    return transform().localScale();
}
void RectTransform::SetLocalScale(Vec3 s) {
    transform().SetLocalScale(s);
}
Quat RectTransform::localRotation() const {
    return transform().localRotation();
}
void RectTransform::SetLocalRotation(Quat q) {
    transform().SetLocalRotation(q);
}

RectTransform* RectTransform::parentRect() const {
    Transform* p = transform().parent();
    return p ? p->gameObject().GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::ParentRectLocal() const {
    RectTransform* p = parentRect();
    return p ? p->rect() : Rect{};
}

Vec2 RectTransform::size() const {
    if (drivingCanvas) drivingCanvas->DriveRootRect();
    const Rect pr = ParentRectLocal();
    return (anchorMax - anchorMin) * Vec2(pr.width, pr.height) + sizeDelta;
}

Rect RectTransform::rect() const {
    const Vec2 s = size();
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

void RectTransform::ApplySelf() const {
    if (drivingCanvas) drivingCanvas->DriveRootRect();
    const Rect pr = ParentRectLocal();
    const Vec2 prMin(pr.x, pr.y), prSize(pr.width, pr.height);
    const Vec2 anchorRef = prMin + prSize * (anchorMin + (anchorMax - anchorMin) * pivot);
    const Vec2 p = anchorRef + anchoredPosition;
    Transform& t = transform();
    const Vec3 old = t.localPosition();
    if (old.x != p.x || old.y != p.y) t.SetLocalPosition({p.x, p.y, old.z});
}

void RectTransform::ApplyLayout() const {
    std::vector<const RectTransform*> chain;
    for (const RectTransform* r = this; r; r = r->parentRect()) chain.push_back(r);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->ApplySelf();
}

void RectTransform::ApplyLayoutRecursive() const {
    ApplyLayout();
    // Children are laid out top-down from here; ApplySelf reads the parent's
    // size, which is already current.
    std::vector<const RectTransform*> stack{this};
    while (!stack.empty()) {
        const RectTransform* r = stack.back();
        stack.pop_back();
        if (r != this) r->ApplySelf();
        for (Transform* c : r->transform().children()) {
            if (auto* cr = c->gameObject().GetComponent<RectTransform>()) stack.push_back(cr);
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

Mat4 RectTransform::worldToLocalMatrix() const {
    return glm::inverse(localToWorldMatrix());
}

std::array<Vec3, 4> RectTransform::GetWorldCorners() const {
    const Mat4 m = localToWorldMatrix();
    auto corners = GetLocalCorners();
    for (auto& c : corners) c = Vec3(m * Vec4(c, 1));
    return corners;
}

}  // namespace rg::ui
