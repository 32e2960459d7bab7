#pragma once
// Keeps the aiming reticle on screen. The reticle sits on the aim line
// `distance` units out from the aim origin (its parent); when the gun swings
// so far sideways that this point leaves the main camera's view, the reticle
// slides back along the same line toward the gun until it is inside the view
// again (by `margin` of the view on every side), so it still shows where the
// gun points. Its children are scaled by the change of depth, so the reticle
// keeps its size on screen wherever it sits on the line.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace rg {
class Camera;
}

namespace rg::game {

class ReticleInView : public Component {
  public:
    // Authored.
    float distance = 7;    // out along the aim line when in view
    float margin = 0.08f;  // of the view's width and height, kept clear

    void LateUpdate() override;

    // The distance along the aim line (origin, unit dir) at which the
    // reticle shows through `cam`: `distance` if that point is in view, else
    // the farthest point of the line that is.
    float DistanceInView(const Camera& cam, Vec3 origin, Vec3 dir) const;

  private:
    bool InView(const Camera& cam, Vec3 world) const;
};

}  // namespace rg::game
