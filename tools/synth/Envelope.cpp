#include "tools/synth/Envelope.h"

#include <algorithm>
#include <cmath>

namespace rg::synth {

namespace {

// Falls from 1 to 0 as x goes 0..1, bending more with larger curves.
double Fall(double x, double curve) {
    x = std::clamp(x, 0.0, 1.0);
    if (curve <= 1.0001) return 1.0 - x;
    // Normalised exponential: exactly 1 at 0 and 0 at 1.
    const double k = std::exp(-curve);
    return (std::exp(-curve * x) - k) / (1.0 - k);
}

double HeldLevel(const Envelope& e, double t) {
    if (t < 0) return 0;
    if (t < e.attack) return t / e.attack;
    t -= e.attack;
    if (t < e.decay) return e.sustain + (1.0 - e.sustain) * Fall(t / e.decay, e.curve);
    return e.sustain;
}

}  // namespace

double Envelope::Level(double t, double hold) const {
    if (t < 0) return 0;
    if (sustain <= 0) return t < attack + decay ? HeldLevel(*this, t) : 0;
    if (t < hold) return HeldLevel(*this, t);
    const double from = HeldLevel(*this, hold);
    if (release <= 0) return 0;
    const double r = (t - hold) / release;
    return r >= 1 ? 0 : from * Fall(r, curve);
}

}  // namespace rg::synth
