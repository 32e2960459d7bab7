#pragma once
// Scrolls a renderer's texture: the tank's treads roll by moving the
// "_MainTex" offset a little every frame.
#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace rg {
class Material;
}

namespace rg::game {

class UVMove : public Component {
  public:
    float SpeedX = 0;  // authored: texture offset units per second
    float SpeedY = 0;
    // The material scrolled; taken from the object's renderer (its own copy)
    // when the author left it empty.
    std::shared_ptr<Material> material;
    float deltX = 0;  // accumulated offsets
    float deltY = 0;

    void Start() override;
    void Update() override;
};

}  // namespace rg::game
