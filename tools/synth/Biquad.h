#pragma once
// Second-order filter (the audio-EQ-cookbook forms): low-pass, high-pass and
// band-pass with resonance q. Coefficients may be recomputed while running,
// which is how cutoff sweeps are done.
#include <optional>
#include <string_view>

namespace rg::synth {

enum class FilterType { LowPass, HighPass, BandPass };

std::optional<FilterType> FilterTypeFromName(std::string_view name);

class Biquad {
  public:
    Biquad(FilterType type, double sampleRate) : type_(type), sampleRate_(sampleRate) {}
    void SetCutoff(double cutoffHz, double q);
    double Process(double x);

  private:
    FilterType type_;
    double sampleRate_;
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

}  // namespace rg::synth
