#pragma once
// The page dots under the gun carousel: the dot of the selected gun takes
// the selection colour, the others are white.
#include <any>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace rg::ui {
class Image;
}

namespace rg::game {

class DotTip : public Component {
  public:
    // --- scene ----------------------------------------------------------
    Color selectColor{1, 0.84f, 0.29f, 1};
    std::vector<Ref<ui::Image>> dotImages;  // one per gun, in gun order

    void Start() override;
    // M_SECLECT_GUN: the selected gun id.
    void SelectGun(const std::any& gunId);
    void ShowSelected(int gunId);
};

}  // namespace rg::game
