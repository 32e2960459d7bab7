#pragma once
// Names of the 32 object layers (GameObject::layer() is the number). Content
// names its layers once at start-up (SetName); ray casts and layer masks look
// them up by name. Slots 0, 1, 2, 4 and 5 carry the usual built-in names.
#include <array>
#include <string>
#include <string_view>

namespace rg {

class Layers {
  public:
    static constexpr int kCount = 32;

    // The layer's number, or -1 when no layer has that name.
    static int NameToLayer(std::string_view name) {
        if (name.empty()) return -1;
        const auto& names = Names();
        for (int i = 0; i < kCount; ++i) {
            if (names[size_t(i)] == name) return i;
        }
        return -1;
    }
    // The layer's name, or "" for an unnamed or out-of-range layer.
    static const std::string& LayerToName(int layer) {
        static const std::string none;
        return layer >= 0 && layer < kCount ? Names()[size_t(layer)] : none;
    }
    // Names a slot; returns false (and changes nothing) when out of range.
    static bool SetName(int layer, std::string name) {
        if (layer < 0 || layer >= kCount) return false;
        Names()[size_t(layer)] = std::move(name);
        return true;
    }
    // Back to the built-in names only (tests start from here).
    static void Reset() { Names() = Defaults(); }

  private:
    static std::array<std::string, kCount> Defaults() {
        std::array<std::string, kCount> n{};
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }
    static std::array<std::string, kCount>& Names() {
        static std::array<std::string, kCount> names = Defaults();
        return names;
    }
};

}  // namespace rg
