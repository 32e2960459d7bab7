#pragma once
// Switches a model to the plain diffuse shader, the cheap one for phones:
// authored on gun models shown where their special shading is not wanted.
#include <string>

#include "engine/core/Component.h"

namespace rg::game {

class GunShaderChange : public Component {
  public:
    // Our renderer's simple diffuse shader.
    static constexpr const char* kSimpleDiffuse = "lit";
    void Start() override;
};

}  // namespace rg::game
