#pragma once
// The look of a scene beyond its objects: ambient light, the sky material
// (drawn behind everything by cameras that clear to the sky) and distance
// fog. Placed on one object of the scene, so it comes and goes with the
// scene; without one the renderer uses a default-constructed look.
#include <memory>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace rg {

class RenderSettings : public Component {
  public:
    Color ambientLight{0.45f, 0.48f, 0.55f, 1};
    std::shared_ptr<Material> skybox;  // a "sky" material, or null for a plain clear
    bool fog = false;
    Color fogColor{0.75f, 0.82f, 0.9f, 1};
    float fogStartDistance = 40;
    float fogEndDistance = 160;

    // The first active, enabled settings of the running engine, or null.
    static RenderSettings* Current();
};

}  // namespace rg
