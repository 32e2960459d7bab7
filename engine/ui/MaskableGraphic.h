#pragma once
// A graphic that enclosing masks clip. Its stencil depth is the number of
// active masks between it and the nearest canvas that sorts on its own (or
// the root canvas); inside masks it draws with a stencil variant of its
// material that passes only where every enclosing mask has written its bit.
// Subclasses may override GetModifiedMaterial to choose another comparison
// (a hole image draws where the masks did not write).
#include "engine/ui/Graphic.h"
#include "engine/ui/UIHooks.h"

namespace rg::ui {

class MaskableGraphic : public Graphic, public IMaterialModifier {
  public:
    bool maskable = true;

    MaterialPtr GetModifiedMaterial(MaterialPtr baseMaterial) override;
    void RecalculateMasking() override { shouldRecalculateStencil_ = true; }

    int stencilValue() const { return stencilValue_; }
    bool shouldRecalculateStencil() const { return shouldRecalculateStencil_; }

  protected:
    // Recomputes the stencil depth if it is marked dirty.
    void UpdateStencilValue();
    int stencilValue_ = 0;
    bool shouldRecalculateStencil_ = true;
    MaterialPtr maskMaterial_;  // the stencil variant currently held
};

}  // namespace rg::ui
