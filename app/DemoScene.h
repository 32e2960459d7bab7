#pragma once
// The render demo ("--scene demo"): a stretch of road between verges, a few
// coloured boxes (a red one in the middle of the road), the sun, a sky and
// a particle burst. Render tests use its layout.
#include "engine/core/Math.h"

namespace rg {
class Scene;
}

namespace rg::app {

struct DemoLayout {
    static constexpr Vec3 kCameraPosition{0, 4, -5};
    static constexpr Vec3 kCameraEuler{14, 0, 0};
    static constexpr Vec3 kRedBoxPosition{0, 0.75f, 6};
    static constexpr float kRoadWidth = 9;
};

bool BuildDemoScene(Scene& scene);

}  // namespace rg::app
