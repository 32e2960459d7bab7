#pragma once
// Shows one random tile of a bullet-mark texture sheet, so neighbouring
// marks do not all look the same.
#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace rg {
class Material;
}

namespace rg::game {

class DecalUV : public Component {
  public:
    int rowNumber = 1;    // authored: tile rows of the sheet
    int columNumber = 1;  // authored: tile columns of the sheet
    // The renderer's own material copy, taken at start.
    std::shared_ptr<Material> material;

    void Start() override;
};

}  // namespace rg::game
