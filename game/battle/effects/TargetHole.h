#pragma once
// Moves the hole of a dimming overlay onto a target rectangle (a tutorial
// spotlight): the hole takes the target's anchors and place, the dark image
// under it stays full-screen, and an optional finger pointer goes to the
// hole. TargetHole does it when it starts; TargetHole2 points its finger
// at a rectangle of its own. Both place it again in the frame the screen
// changes shape (a turned phone, a browser's address bar folding away), once
// the layout has followed the new screen.
#include <string>

#include "engine/core/Ref.h"
#include "game/uikit/ScreenAdapter.h"

namespace rg {
class Camera;
}
namespace rg::ui {
class RectTransform;
}

namespace rg::game {

class TargetHole : public ScreenAdapter {
  public:
    Ref<ui::RectTransform> targetRect;  // the rectangle to highlight
    Ref<Camera> uiCamera;
    Ref<ui::RectTransform> blackImage;  // the overlay's dark image, a child
    Ref<ui::RectTransform> fingleRect;  // optional finger pointer

    // Placed after every layout of the frame has followed the screen.
    void Update() override {}
    void LateUpdate() override { Refresh(); }

  protected:
    void Adapt() override;
    // Places the hole and the dark image; the finger goes to `fingerAt`
    // (a world position) when there is one.
    void PlaceHole(const ui::RectTransform* fingerAt);
};

class TargetHole2 : public TargetHole {
  public:
    Ref<ui::RectTransform> fingleTargetRect;  // where the finger pointer goes

    void UpdatePosition();

  protected:
    void Adapt() override { UpdatePosition(); }
};

}  // namespace rg::game
