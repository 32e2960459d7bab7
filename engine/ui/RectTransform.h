#pragma once
// A UI element's rectangle relative to its parent's rectangle: anchors (as
// fractions of the parent), a pivot (as a fraction of itself), the pivot's
// offset from the anchors and the size beyond the anchors' span. It drives
// the object's Transform: the local position becomes the pivot's place in
// the parent's rectangle, whose origin is the parent's pivot. Rotation and
// scale are the Transform's own.
//
// Layout is recomputed whenever it is read, from the root of the UI tree
// down to this element, so a change anywhere (a field, the screen size, a
// new parent) is always seen; nothing needs to be marked.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/platform/Screen.h"

namespace rg::ui {

class Canvas;

enum class Axis { Horizontal = 0, Vertical = 1 };

class RectTransform : public Component {
  public:
    // Authored fields.
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};
    Vec2 pivot{0.5f, 0.5f};

    Vec2 AnchoredPosition() const { return anchoredPosition; }
    void SetAnchoredPosition(Vec2 p) { anchoredPosition = p; }
    Vec2 SizeDelta() const { return sizeDelta; }
    void SetSizeDelta(Vec2 s) { sizeDelta = s; }

    // Offsets of the lower-left and upper-right corners from their anchors.
    Vec2 offsetMin() const { return anchoredPosition - sizeDelta * pivot; }
    Vec2 offsetMax() const { return anchoredPosition + sizeDelta * (Vec2(1) - pivot); }
    void SetOffsetMin(Vec2 v);
    void SetOffsetMax(Vec2 v);

    // Size along one axis, keeping the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    Vec3 localScale() const;
    void SetLocalScale(Vec3 s);
    Quat localRotation() const;
    void SetLocalRotation(Quat q);

    // The rectangle in local space (origin at the pivot), current layout.
    Rect rect() const;
    Vec2 size() const;
    // Corners in local / world space: bottom-left, top-left, top-right,
    // bottom-right. World space of a screen-space canvas is screen pixels.
    std::array<Vec3, 4> GetLocalCorners() const;
    std::array<Vec3, 4> GetWorldCorners() const;
    Mat4 localToWorldMatrix() const;
    Mat4 worldToLocalMatrix() const;

    // Brings the Transforms from the root of the UI tree down to this one up
    // to date with the layout.
    void ApplyLayout() const;
    // The same for this element and everything below it.
    void ApplyLayoutRecursive() const;

    RectTransform* parentRect() const;
    // Set by a root canvas, which fixes the rectangle to the screen.
    Canvas* drivingCanvas = nullptr;

    void OnCreate() override;

  private:
    // Places this element in its parent's rectangle `pr` and returns its
    // own: a walk down the tree passes each rectangle on instead of working
    // every parent's out again up to the root.
    Rect ApplySelf(const Rect& pr) const;
    Rect ParentRectLocal() const;
    // ApplyLayout, returning this element's rectangle.
    Rect LayOutFromRoot() const;
    // Its rectangle inside a parent rectangle `pr`.
    Rect RectIn(const Rect& pr) const;
};

}  // namespace rg::ui
