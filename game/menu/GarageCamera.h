#pragma once
// The garage's 3D camera. The gun models of the carousel hang in the
// garage canvas, whose world space is screen pixels; this camera keeps
// itself in front of that plane so that a point of the canvas plane
// (z = 0) is drawn exactly where the canvas puts it, while the models'
// depth still gets a perspective. It follows the screen size every frame.
#include <string>

#include "engine/core/Component.h"

namespace rg {
class Camera;
}

namespace rg::game {

class GarageCamera : public Component {
  public:
    void OnCreate() override { Fit(); }
    void LateUpdate() override { Fit(); }
    // Places the camera for the current screen; the distance to the plane
    // for the camera's field of view.
    void Fit();
    static float PlaneDistance(float screenHeight, float fieldOfViewDegrees);
};

}  // namespace rg::game
