/*
 * Caches the number of enclosing masks and derives from it a material that draws only inside all
 * of them.
 */
#include "engine/ui/MaskableGraphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Mask.h"
#include "engine/ui/MaskUtilities.h"

namespace rg::ui {

void MaskableGraphic::UpdateStencilValue() {
    if (!shouldRecalculateStencil_) return;
    Canvas* root = MaskUtilities::FindRootSortOverrideCanvas(transform());
    // The result is cached, so changing `maskable` takes effect only after RecalculateMasking.
    stencilValue_ = maskable ? MaskUtilities::GetStencilDepth(transform(), root) : 0;
    shouldRecalculateStencil_ = false;
}

MaterialPtr MaskableGraphic::GetModifiedMaterial(MaterialPtr baseMaterial) {
    UpdateStencilValue();
    // A mask's own graphic is handled by the mask.
    auto* ownMask = GetComponent<Mask>();
    if (stencilValue_ <= 0 || (ownMask && ownMask->MaskEnabled())) {
        maskMaterial_.reset();
        return baseMaterial;
    }
    // Sets one bit per enclosing mask: depth 3 gives 7.
    const int id = int((1u << (unsigned(stencilValue_) % 32u)) - 1u);
    // The write mask of 0 leaves the stencil untouched for later siblings.
    maskMaterial_ = StencilMaterial::Add(baseMaterial, id, StencilOp::Keep, CompareFunction::Equal,
                                         kColorWriteAll, id, 0);
    return maskMaterial_;
}

}  // namespace rg::ui
