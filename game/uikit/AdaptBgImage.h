#pragma once
// Grows a background picture so that it covers the width of screens that
// are relatively wider than the picture; it is never shrunk.
#include "engine/core/Component.h"

namespace rg::game {

class AdaptBgImage : public Component {
  public:
    void Start() override;
};

}  // namespace rg::game
