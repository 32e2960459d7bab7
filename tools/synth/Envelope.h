#pragma once
// Attack-decay-sustain-release amplitude envelope. The note is held for
// `hold` seconds (attack and decay run inside it, then the sustain level
// holds); the release starts from whatever level was reached.
//
// With a sustain of 0 the envelope is percussive: attack, then the decay to
// silence, however long the note is held (a drum hit rings out even when
// its step is short), and the release is not used.
namespace rg::synth {

struct Envelope {
    double attack = 0.002;
    double decay = 0.1;
    double sustain = 0;  // level 0..1
    double release = 0.05;
    // Curvature of decay and release: 1 linear, larger values fall faster at
    // first (natural for percussive sounds).
    double curve = 3;

    // Level at `t` seconds after the note starts.
    double Level(double t, double hold) const;
    // Seconds after which the level stays 0.
    double Length(double hold) const { return sustain <= 0 ? attack + decay : hold + release; }
};

}  // namespace rg::synth
