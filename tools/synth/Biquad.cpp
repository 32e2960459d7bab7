/*
 * Turns a filter type, cutoff and q into five normalised coefficients, then runs samples through
 * them one at a time; SetCutoff leaves the sample history alone, so it can be called between
 * Process calls.
 */
#include "tools/synth/Biquad.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace rg::synth {

std::optional<FilterType> FilterTypeFromName(std::string_view name) {
    if (name == "lowpass") return FilterType::LowPass;
    if (name == "highpass") return FilterType::HighPass;
    if (name == "bandpass") return FilterType::BandPass;
    return std::nullopt;
}

void Biquad::SetCutoff(double cutoffHz, double q) {
    // The upper limit, 19845 Hz at 44100, keeps w0 below pi, so alpha stays positive and the
    // filter stable.
    const double f = std::clamp(cutoffHz, 10.0, sampleRate_ * 0.45);
    q = std::max(q, 0.1);
    const double w0 = 2.0 * std::numbers::pi * f / sampleRate_;
    const double cw = std::cos(w0), sw = std::sin(w0);
    const double alpha = sw / (2.0 * q);
    double b0 = 0, b1 = 0, b2 = 0;
    switch (type_) {
        case FilterType::LowPass:
            b0 = (1 - cw) / 2;
            b1 = 1 - cw;
            b2 = (1 - cw) / 2;
            break;
        case FilterType::HighPass:
            b0 = (1 + cw) / 2;
            b1 = -(1 + cw);
            b2 = (1 + cw) / 2;
            break;
        case FilterType::BandPass:  // constant 0 dB peak gain
            b0 = alpha;
            b1 = 0;
            b2 = -alpha;
            break;
    }
    // Dividing by a0 here saves a division per sample in Process.
    const double a0 = 1 + alpha;
    b0_ = b0 / a0;
    b1_ = b1 / a0;
    b2_ = b2 / a0;
    a1_ = -2 * cw / a0;
    a2_ = (1 - alpha) / a0;
}

double Biquad::Process(double x) {
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
}

}  // namespace rg::synth
