#pragma once
// Interfaces a component implements to take part in a graphic's drawing and
// touch testing.
#include "engine/core/Math.h"
#include "engine/ui/Material.h"

namespace rg {
class Camera;
}

namespace rg::ui {

// Asked, for every enabled component on a touched graphic's object and its
// ancestors, whether a touch at screen point `sp` counts as hitting it.
// A mask answers "inside my rectangle"; a hole mask answers the opposite.
class ICanvasRaycastFilter {
  public:
    virtual ~ICanvasRaycastFilter() = default;
    virtual bool IsRaycastLocationValid(Vec2 sp, Camera* eventCamera) = 0;
};

// Turns the material a graphic is about to draw with into another one (for
// example its stencil variant). Called before drawing, for the components
// of the graphic's own object in order.
class IMaterialModifier {
  public:
    virtual ~IMaterialModifier() = default;
    virtual MaterialPtr GetModifiedMaterial(MaterialPtr baseMaterial) = 0;
};

}  // namespace rg::ui
