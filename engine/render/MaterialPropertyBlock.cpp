/*
 * Stores overrides in three separate lists, one per value type, through a shared pair of
 * templates. The same name can therefore hold a colour, a float and a vector at once, each found
 * only by its own getter.
 */
#include "engine/render/MaterialPropertyBlock.h"

namespace rg {

namespace {

// Overwrites an existing entry, so a key appears at most once in a list.
template <class V>
void Set(std::vector<std::pair<std::string, V>>& list, std::string_view key, V value) {
    for (auto& [k, v] : list) {
        if (k == key) {
            v = value;
            return;
        }
    }
    list.emplace_back(std::string(key), value);
}

// An empty result means "not overridden", which a caller can tell apart from an override of zero.
template <class V>
std::optional<V> Get(const std::vector<std::pair<std::string, V>>& list, std::string_view key) {
    for (const auto& [k, v] : list) {
        if (k == key) return v;
    }
    return std::nullopt;
}

}  // namespace

void MaterialPropertyBlock::SetColor(std::string_view p, Color c) { Set(colors_, p, c); }
std::optional<Color> MaterialPropertyBlock::GetColor(std::string_view p) const {
    return Get(colors_, p);
}
void MaterialPropertyBlock::SetFloat(std::string_view p, float v) { Set(floats_, p, v); }
std::optional<float> MaterialPropertyBlock::GetFloat(std::string_view p) const {
    return Get(floats_, p);
}
void MaterialPropertyBlock::SetVector(std::string_view p, Vec4 v) { Set(vectors_, p, v); }
std::optional<Vec4> MaterialPropertyBlock::GetVector(std::string_view p) const {
    return Get(vectors_, p);
}

void MaterialPropertyBlock::Clear() {
    colors_.clear();
    floats_.clear();
    vectors_.clear();
}

}  // namespace rg
