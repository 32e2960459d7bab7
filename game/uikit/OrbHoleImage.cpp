#include "game/uikit/OrbHoleImage.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Mask.h"

namespace rg::game {

ui::MaterialPtr OrbHoleImage::GetModifiedMaterial(ui::MaterialPtr baseMaterial) {
    UpdateStencilValue();
    auto* ownMask = GetComponent<ui::Mask>();
    if (stencilValue_ <= 0 || (ownMask && ownMask->MaskEnabled())) {
        maskMaterial_.reset();
        return baseMaterial;
    }
    const int id = int((1u << (unsigned(stencilValue_) % 32u)) - 1u);
    // Not-equal: pass wherever the masks around us have not all set their bits.
    ui::MaterialPtr material =
        ui::StencilMaterial::Add(baseMaterial, id, ui::StencilOp::Keep,
                                 ui::CompareFunction::NotEqual, ui::kColorWriteAll, id, 0);
    maskMaterial_ = material;
    return material;
}

}  // namespace rg::game
