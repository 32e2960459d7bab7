#pragma once
// On screens narrower than the 9:16 layout the canvas fits the width, so
// nothing is cut off at the sides; on other screens the authored match of
// the canvas scaler stays.
#include "engine/core/Component.h"

namespace rg::game {

class AdaptCanvas : public Component {
  public:
    void OnCreate() override;
};

}  // namespace rg::game
