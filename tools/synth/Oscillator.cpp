/*
 * Produces one waveform sample per Next call from a phase counted in cycles. The shape is read at
 * the current phase plus the caller's offset, PolyBlep rounds the jumps of saw and pulse, and the
 * stored phase then advances by freq / sampleRate_.
 */
#include "tools/synth/Oscillator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace rg::synth {

namespace {

// PolyBLEP residual: smooths the step of a discontinuity at phase 0.
double PolyBlep(double t, double dt) {
    // Rises from 0 to 1 over the last dt before the wrap and from -1 to 0 over the first dt after
    // it. A dt of 0 matches neither branch, so nothing is divided by zero.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

double Wrap(double x) { return x - std::floor(x); }

}  // namespace

std::optional<Wave> WaveFromName(std::string_view name) {
    if (name == "sine") return Wave::Sine;
    if (name == "square") return Wave::Square;
    if (name == "pulse") return Wave::Pulse;
    if (name == "saw") return Wave::Saw;
    if (name == "triangle") return Wave::Triangle;
    if (name == "noise") return Wave::Noise;
    return std::nullopt;
}

double Oscillator::Next(double freq, double phaseOffset) {
    const double dt = std::min(0.5, std::abs(freq) / sampleRate_);
    const double p = Wrap(phase_ + phaseOffset);
    double out = 0;
    switch (wave_) {
        case Wave::Sine:
            out = std::sin(2.0 * std::numbers::pi * p);
            break;
        case Wave::Saw:
            out = 2.0 * p - 1.0 - PolyBlep(p, dt);
            break;
        case Wave::Square:
        case Wave::Pulse: {
            const double duty = wave_ == Wave::Square ? 0.5 : duty_;
            // The second residual is shifted so that its phase 0 falls on the drop at duty.
            out = (p < duty ? 1.0 : -1.0) + PolyBlep(p, dt) - PolyBlep(Wrap(p - duty + 1.0), dt);
            break;
        }
        case Wave::Triangle:
            out = p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p;
            break;
        case Wave::Noise:
            out = 0;  // noise comes from NoiseSource
            break;
    }
    phase_ = Wrap(phase_ + freq / sampleRate_);
    return out;
}

}  // namespace rg::synth
