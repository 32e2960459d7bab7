/*
 * Turns layer names into layer numbers and bit masks through the layer registry.
 */
#include "engine/physics/LayerMask.h"

#include "engine/core/Layers.h"
#include "engine/core/Log.h"

namespace rg {

int LayerMask::NameToLayer(std::string_view name) { return Layers::NameToLayer(name); }

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    LayerMask mask;
    for (std::string_view name : names) {
        const int layer = Layers::NameToLayer(name);
        if (layer < 0) {
            log::Warn("layer mask: no layer is named '{}'", name);
            continue;
        }
        // Layers 1 and 3 give 2 | 8 = 10; a number above 31 adds no bit.
        mask = mask | OfLayer(layer);
    }
    return mask;
}

}  // namespace rg
