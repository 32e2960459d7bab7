#pragma once
// A band-limited oscillator: sine, square/pulse and saw (PolyBLEP corrected,
// so high notes do not alias into harsh whistles) and triangle. The
// frequency may change every sample (sweeps, vibrato, FM).
#include <optional>
#include <string_view>

namespace rg::synth {

enum class Wave { Sine, Square, Pulse, Saw, Triangle, Noise };

std::optional<Wave> WaveFromName(std::string_view name);

class Oscillator {
  public:
    Oscillator(Wave wave, double sampleRate, double duty = 0.5, double phase = 0)
        : wave_(wave), sampleRate_(sampleRate), duty_(duty), phase_(phase) {}

    // The next sample (-1..1) at `freq` Hz; `phaseOffset` (in cycles) is
    // added for phase modulation.
    double Next(double freq, double phaseOffset = 0);

  private:
    Wave wave_;
    double sampleRate_;
    double duty_;
    double phase_;  // 0..1
    double triState_ = 0;
};

}  // namespace rg::synth
