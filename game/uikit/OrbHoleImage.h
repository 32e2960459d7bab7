#pragma once
// The dimming layer of a spotlight: an image that, inside masks, draws only
// where the enclosing masks have NOT written their bits, that is outside the
// mask's shape. Outside any mask it draws like a plain image.
#include "engine/ui/Image.h"

namespace rg::game {

class OrbHoleImage : public ui::Image {
  public:
    ui::MaterialPtr GetModifiedMaterial(ui::MaterialPtr baseMaterial) override;
};

}  // namespace rg::game
