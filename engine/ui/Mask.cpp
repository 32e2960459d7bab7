/*
 * Builds two stencil materials from the graphic's base material: one that writes this mask's bit
 * and one that removes it again. The bit follows from the nesting depth, counted up to the canvas
 * that MaskUtilities finds. Enabling or disabling changes the depth of everything below, so both
 * notify the descendants to recalculate.
 */
#include "engine/ui/Mask.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/MaskUtilities.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace rg::ui {

Graphic* Mask::graphic() const { return GetComponent<Graphic>(); }
RectTransform* Mask::rectTransform() const { return GetComponent<RectTransform>(); }

bool Mask::MaskEnabled() const { return isActiveAndEnabled() && graphic() != nullptr; }

int Mask::StencilDepth() const {
    Canvas* root = MaskUtilities::FindRootSortOverrideCanvas(transform());
    return MaskUtilities::GetStencilDepth(transform(), root);
}

MaterialPtr Mask::GetModifiedMaterial(MaterialPtr baseMaterial) {
    if (!MaskEnabled()) return baseMaterial;
    const int depth = StencilDepth();
    // Depths 0 to 7 use the bits 1 to 128; the next would not fit into an eight-bit stencil.
    if (depth >= 8) {
        log::Warn("mask on '{}' is nested too deeply for the stencil buffer", gameObject().name());
        return baseMaterial;
    }
    // With no colour written, the graphic still marks its shape in the stencil.
    const uint8_t colorMask = showMaskGraphic ? kColorWriteAll : kColorWriteNone;
    if (depth == 0) {
        maskMaterial_ = StencilMaterial::Add(baseMaterial, 1, StencilOp::Replace,
                                             CompareFunction::Always, colorMask);
        unmaskMaterial_ = StencilMaterial::Add(baseMaterial, 1, StencilOp::Zero,
                                               CompareFunction::Always, kColorWriteNone);
        return maskMaterial_;
    }
    // Write our bit only where every outer mask's bit is already set.
    const int bit = 1 << depth;
    // At depth 2 the bit is 4: the test reads the bits of 3 and passes where both outer masks are
    // set, then writes 7.
    maskMaterial_ =
        StencilMaterial::Add(baseMaterial, bit | (bit - 1), StencilOp::Replace,
                             CompareFunction::Equal, colorMask, bit - 1, bit | (bit - 1));
    // The reverse step writes 3 over the same three bits, which clears only bit 4 and keeps the
    // outer masks.
    unmaskMaterial_ =
        StencilMaterial::Add(baseMaterial, bit - 1, StencilOp::Replace, CompareFunction::Equal,
                             kColorWriteNone, bit - 1, bit | (bit - 1));
    return maskMaterial_;
}

bool Mask::IsRaycastLocationValid(Vec2 sp, Camera* eventCamera) {
    // A disabled mask lets touches through.
    if (!isActiveAndEnabled()) return true;
    return RectTransformUtility::RectangleContainsScreenPoint(*rectTransform(), sp, eventCamera);
}

void Mask::OnEnable() { MaskUtilities::NotifyStencilStateChanged(transform()); }
void Mask::OnDisable() { MaskUtilities::NotifyStencilStateChanged(transform()); }

}  // namespace rg::ui
