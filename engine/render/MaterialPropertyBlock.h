#pragma once
// Per-renderer overrides of material properties: a car flashes red by
// setting "_Color" in its renderer's block while the shared material stays
// as it is. Colours, floats and texture scale/offset ("_MainTex_ST" as
// (scale.x, scale.y, offset.x, offset.y)) can be overridden.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"

namespace rg {

class MaterialPropertyBlock {
  public:
    void SetColor(std::string_view property, Color c);
    std::optional<Color> GetColor(std::string_view property) const;
    void SetFloat(std::string_view property, float v);
    std::optional<float> GetFloat(std::string_view property) const;
    void SetVector(std::string_view property, Vec4 v);
    std::optional<Vec4> GetVector(std::string_view property) const;

    bool isEmpty() const { return colors_.empty() && floats_.empty() && vectors_.empty(); }
    void Clear();

  private:
    std::vector<std::pair<std::string, Color>> colors_;
    std::vector<std::pair<std::string, float>> floats_;
    std::vector<std::pair<std::string, Vec4>> vectors_;
};

}  // namespace rg
