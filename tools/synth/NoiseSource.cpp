/*
 * Makes repeatable random samples from a 64-bit seed. Next draws one Uniform value per sample and
 * shapes it by colour with filter state kept between calls, so extra Uniform calls shift the noise
 * that follows. SeedOf derives such seeds from text.
 */
#include "tools/synth/NoiseSource.h"

#include <algorithm>

namespace rg::synth {

std::optional<NoiseColor> NoiseColorFromName(std::string_view name) {
    if (name == "white") return NoiseColor::White;
    if (name == "pink") return NoiseColor::Pink;
    if (name == "brown") return NoiseColor::Brown;
    return std::nullopt;
}

// Xorshift cannot leave a state of zero, so a zero seed is swapped for a fixed non-zero one.
NoiseSource::NoiseSource(NoiseColor color, uint64_t seed)
    : state_(seed ? seed : 0x9E3779B97F4A7C15ull), color_(color) {}

double NoiseSource::Uniform() {
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    const uint64_t r = state_ * 0x2545F4914F6CDD1Dull;
    // The top 53 bits fit a double exactly; scaling by 1 / 2^53 gives 0 up to but not including 1.
    return double(r >> 11) * (1.0 / 9007199254740992.0);
}

double NoiseSource::Next() {
    const double white = Uniform() * 2.0 - 1.0;
    switch (color_) {
        case NoiseColor::White:
            return white;
        case NoiseColor::Pink:
            // Paul Kellet's economy filter: -3 dB per octave.
            b0_ = 0.99765 * b0_ + white * 0.0990460;
            b1_ = 0.96300 * b1_ + white * 0.2965164;
            b2_ = 0.57000 * b2_ + white * 1.0526913;
            return std::clamp((b0_ + b1_ + b2_ + white * 0.1848) * 0.25, -1.0, 1.0);
        case NoiseColor::Brown:
            brown_ = std::clamp(brown_ + white * 0.06, -1.0, 1.0) * 0.998;
            return brown_ * 2.5;
    }
    return white;
}

uint64_t SeedOf(std::string_view text, uint64_t salt) {
    uint64_t h = 1469598103934665603ull ^ (salt * 0x100000001B3ull);
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

}  // namespace rg::synth
