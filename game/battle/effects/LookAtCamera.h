#pragma once
// Turns an object a little toward the main camera every frame (billboard
// labels and glows that should face the viewer without snapping).
#include <string>

#include "engine/core/Component.h"

namespace rg::game {

class LookAtCamera : public Component {
  public:
    void Update() override;
};

}  // namespace rg::game
