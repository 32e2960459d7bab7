/*
 * Turns a 64-bit seed into 128 bits of generator state and maps each 32-bit draw to a range. Every
 * Value and float Range takes one draw; the static Random calls share the current engine's state,
 * so the order of calls decides what each caller gets.
 */
#include "engine/core/Random.h"

#include "engine/core/Engine.h"

namespace rg {

namespace {
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
}  // namespace

void RandomSource::Seed(uint64_t seed) {
    uint64_t x = seed;
    const uint64_t a = SplitMix(x), b = SplitMix(x);
    s_[0] = uint32_t(a);
    s_[1] = uint32_t(a >> 32);
    s_[2] = uint32_t(b);
    s_[3] = uint32_t(b >> 32);
    // An all-zero state would stay zero and yield 0 forever.
    if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;
}

// xoshiro128**
uint32_t RandomSource::NextU32() {
    const uint32_t result = Rotl(s_[1] * 5, 7) * 9;
    const uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 11);
    return result;
}

// Scales the draw by the span and keeps the high 32 bits: with span 6, a draw of 2^31 gives 3. The
// 64-bit subtraction cannot overflow, even from INT_MIN to INT_MAX.
int RandomSource::Range(int min, int max) {
    if (max <= min) return min;
    const uint64_t span = uint64_t(int64_t(max) - int64_t(min));
    return int(int64_t(min) + int64_t((uint64_t(NextU32()) * span) >> 32));
}

// Dividing by 2^32 - 1 makes the largest draw exactly 1.
float RandomSource::Value() { return float(double(NextU32()) / 4294967295.0); }

float RandomSource::Range(float min, float max) {
    return float(double(min) + (double(max) - double(min)) * (double(NextU32()) / 4294967295.0));
}

void Random::InitState(uint64_t seed) { Engine::Current().random().Seed(seed); }
int Random::Range(int min, int max) { return Engine::Current().random().Range(min, max); }
float Random::Range(float min, float max) { return Engine::Current().random().Range(min, max); }
float Random::value() { return Engine::Current().random().Value(); }

}  // namespace rg
