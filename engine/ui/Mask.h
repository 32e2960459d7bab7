#pragma once
// Clips the graphics below it to the shape of its own graphic, with the
// stencil buffer. Its graphic is drawn first and writes the mask's bit
// (bit n for the n-th nested mask, inside the bits of the masks around it),
// the children test for all bits, and after the children the graphic is
// drawn again to take the bit back out. Touches outside the rectangle do not
// reach the graphics below (the touch filter); a hole mask overrides that.
#include "engine/core/Component.h"
#include "engine/ui/UIHooks.h"

namespace rg::ui {

class Graphic;
class RectTransform;

class Mask : public Component, public IMaterialModifier, public ICanvasRaycastFilter {
  public:
    // Draw the mask's graphic itself, or only use it as a shape.
    bool showMaskGraphic = true;

    Graphic* graphic() const;
    RectTransform* rectTransform() const;
    // An enabled mask on an active object with a graphic.
    bool MaskEnabled() const;
    // Masks between this one and its canvas (this one excluded).
    int StencilDepth() const;

    MaterialPtr GetModifiedMaterial(MaterialPtr baseMaterial) override;
    // The material that removes this mask's bit after the children are drawn.
    MaterialPtr unmaskMaterial() const { return unmaskMaterial_; }
    bool IsRaycastLocationValid(Vec2 sp, Camera* eventCamera) override;

    void OnEnable() override;
    void OnDisable() override;

  private:
    MaterialPtr maskMaterial_;
    MaterialPtr unmaskMaterial_;
};

}  // namespace rg::ui
