/*
 * Asks the object's graphic for new vertices when an effect is enabled, disabled or destroyed.
 */
#include "engine/ui/BaseMeshEffect.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

namespace rg::ui {

Graphic* BaseMeshEffect::graphic() const { return GetComponent<Graphic>(); }

void BaseMeshEffect::SetGraphicDirty() const {
    // Without a Graphic on the object this does nothing.
    if (auto* g = graphic()) g->SetVerticesDirty();
}

void BaseMeshEffect::OnEnable() { SetGraphicDirty(); }
void BaseMeshEffect::OnDisable() { SetGraphicDirty(); }
void BaseMeshEffect::OnDestroy() { SetGraphicDirty(); }

}  // namespace rg::ui
