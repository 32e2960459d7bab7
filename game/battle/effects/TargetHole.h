#pragma once
// Moves the hole of a dimming overlay onto a target rectangle (a tutorial
// spotlight): the hole takes the target's anchors and place, the dark image
// under it stays full-screen, and an optional finger pointer goes to the
// hole. TargetHole does it once when it starts; TargetHole2 points its
// finger at a rectangle of its own.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace rg {
class Camera;
}
namespace rg::ui {
class RectTransform;
}

namespace rg::game {

class TargetHole : public Component {
  public:
    std::string TypeName() const override { return "TargetHole"; }

    Ref<ui::RectTransform> targetRect;  // the rectangle to highlight
    Ref<Camera> uiCamera;
    Ref<ui::RectTransform> blackImage;  // the overlay's dark image, a child
    Ref<ui::RectTransform> fingleRect;  // optional finger pointer

    void Start() override;

  protected:
    // Places the hole and the dark image; the finger goes to `fingerAt`
    // (a world position) when there is one.
    void PlaceHole(const ui::RectTransform* fingerAt);
};

class TargetHole2 : public TargetHole {
  public:
    std::string TypeName() const override { return "TargetHole2"; }

    Ref<ui::RectTransform> fingleTargetRect;  // where the finger pointer goes

    void Start() override;
    void UpdatePosition();
};

}  // namespace rg::game
