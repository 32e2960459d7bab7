#pragma once
// The engine's one random source. Seeded runs replay exactly on every
// platform: the generator and the range mappings are our own, not the
// standard library's (whose distributions differ between implementations).
#include <cstdint>

namespace rg {

class RandomSource {
  public:
    explicit RandomSource(uint64_t seed = 1) { Seed(seed); }
    void Seed(uint64_t seed);
    uint32_t NextU32();
    // Integer in [min, max); returns min when max <= min.
    int Range(int min, int max);
    // Float in [min, max], both ends included.
    float Range(float min, float max);
    // Float in [0, 1], both ends included.
    float Value();

  private:
    uint32_t s_[4];
};

// Static access to the current engine's random source.
class Random {
  public:
    static void InitState(uint64_t seed);
    static int Range(int min, int max);
    static float Range(float min, float max);
    static float value();
};

}  // namespace rg
