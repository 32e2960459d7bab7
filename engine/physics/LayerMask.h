#pragma once
// A set of layers for ray casts: bit n stands for layer n.
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace rg {

struct LayerMask {
    uint32_t value = 0;

    constexpr LayerMask() = default;
    constexpr explicit LayerMask(uint32_t bits) : value(bits) {}

    // The mask of the named layers. An unknown name adds nothing and logs a
    // warning (a content fault: the layer was never named).
    static LayerMask GetMask(std::initializer_list<std::string_view> names);
    static constexpr LayerMask Everything() { return LayerMask(~0u); }
    static constexpr LayerMask OfLayer(int layer) {
        return layer >= 0 && layer < 32 ? LayerMask(1u << layer) : LayerMask();
    }
    // Layer number by name (-1 when unknown), as the layer registry has it.
    static int NameToLayer(std::string_view name);

    constexpr bool Contains(int layer) const { return (value & OfLayer(layer).value) != 0; }
    constexpr LayerMask operator|(LayerMask o) const { return LayerMask(value | o.value); }
    constexpr LayerMask operator&(LayerMask o) const { return LayerMask(value & o.value); }
    constexpr LayerMask operator~() const { return LayerMask(~value); }
    constexpr bool operator==(const LayerMask&) const = default;
};

}  // namespace rg
