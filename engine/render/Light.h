#pragma once
// The scene's directional light: it shines along its transform's forward
// axis. The renderer uses the first active, enabled one.
#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace rg {

enum class LightType { Directional };

class Light : public Component {
  public:
    LightType type = LightType::Directional;
    Color color = Color::White();
    float intensity = 1.0f;

    Vec3 direction() const;  // world-space direction the light travels
};

}  // namespace rg
