#pragma once
// Seeded noise (white, pink or brown) from a small xorshift generator, so a
// recipe renders to the same bytes on every build.
#include <cstdint>
#include <optional>
#include <string_view>

namespace rg::synth {

enum class NoiseColor { White, Pink, Brown };

std::optional<NoiseColor> NoiseColorFromName(std::string_view name);

class NoiseSource {
  public:
    NoiseSource(NoiseColor color, uint64_t seed);
    double Next();  // about -1..1
    // Uniform 0..1, for recipe randomness such as humanised timing.
    double Uniform();

  private:
    uint64_t state_;
    NoiseColor color_;
    double b0_ = 0, b1_ = 0, b2_ = 0, brown_ = 0;
};

// Mixes strings into a seed (FNV-1a), so every layer and note gets its own
// stream without any seed written in the recipe.
uint64_t SeedOf(std::string_view text, uint64_t salt = 0);

}  // namespace rg::synth
