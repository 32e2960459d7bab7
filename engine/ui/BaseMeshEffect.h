#pragma once
// Base of components that rewrite a graphic's mesh after the graphic has
// built it and before it is drawn (gradients, shadows). Effects on the
// graphic's object run in component order whenever the mesh is rebuilt;
// an inactive or disabled effect is skipped.
#include "engine/core/Component.h"
#include "engine/ui/VertexHelper.h"

namespace rg::ui {

class Graphic;

class BaseMeshEffect : public Component {
  public:
    virtual void ModifyMesh(VertexHelper& vh) = 0;
    Graphic* graphic() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  protected:
    // Effects call this when one of their settings changes.
    void SetGraphicDirty() const;
};

}  // namespace rg::ui
