#pragma once
// The authored description carried by every road segment template.
#include <string>

#include "engine/core/Component.h"

namespace rg::game {

class GroundInfo : public Component {
  public:
    // Order of the segment within its look.
    int groundIndex = 0;
    // Length of the segment along z.
    float groundLength = 30;
    // Half-width of the drivable road: lanes are chosen within +-groundWidth.
    float groundWidth = 4;
};

}  // namespace rg::game
