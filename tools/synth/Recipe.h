#pragma once
// A sound recipe, as read from the recipe file: instruments (one or more
// parts, each an oscillator or noise with envelope, pitch sweep, vibrato,
// FM, unison and filters), and sounds made of layers of notes. A note comes
// from the layer itself, from an explicit list, from a step pattern, or from
// a song arrangement of patterns (music). See content/Sounds/recipes.json for
// the format in use.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/synth/Biquad.h"
#include "tools/synth/Envelope.h"
#include "tools/synth/NoiseSource.h"
#include "tools/synth/Oscillator.h"

namespace rg::synth {

// A fault in a recipe; the message names the sound, the layer and the field.
class RecipeError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct FilterSpec {
    FilterType type = FilterType::LowPass;
    double cutoff = 1000;
    double to = 0;    // > 0: sweep the cutoff to this over `time`
    double time = 0;  // 0: over the held part of the note
    double q = 0.707;
};

struct SweepSpec {
    bool active = false;
    double semitones = 0;  // relative target, or
    double toHz = 0;       // an absolute one
    double time = 0.1;
    double delay = 0;
    bool exponential = true;
};

struct VibratoSpec {
    double rate = 0;   // Hz
    double depth = 0;  // semitones
    double delay = 0;
};

struct FmSpec {
    double ratio = 0;  // modulator frequency / carrier frequency; 0 = off
    double index = 0;
    double decay = 0;  // seconds for the index to fall by e; 0 = constant
};

struct PartSpec {
    Wave wave = Wave::Sine;
    NoiseColor noise = NoiseColor::White;
    double duty = 0.5;
    double freq = 0;       // fixed pitch; 0 takes the note's
    double transpose = 0;  // semitones
    double detune = 0;     // cents
    SweepSpec sweep;
    VibratoSpec vibrato;
    FmSpec fm;
    int unison = 1;
    double unisonDetune = 0;  // cents between the outermost voices
    Envelope env;
    double gain = 1;
    double pan = 0;
    double hold = 0;  // > 0: every note is held this long (drum hits)
    double drive = 0;
    std::vector<FilterSpec> filters;
};

struct DelaySpec {
    double time = 0;
    double feedback = 0;
    double mix = 0;
};

struct BusSpec {
    double gain = 1;
    double pan = 0;
    double drive = 0;
    int crush = 0;  // bits; 0 = off
    std::vector<FilterSpec> filters;
    DelaySpec delay;
};

struct NoteEvent {
    double at = 0;
    double freq = 0;  // 0: the part's own pitch
    double len = 0.1;
    double velocity = 1;
};

struct LayerSpec {
    std::string label;  // for messages and seeds
    std::vector<PartSpec> parts;
    std::vector<NoteEvent> events;
    BusSpec bus;
};

struct SoundSpec {
    std::string name;  // output path below the sounds folder, e.g. "Effect/EffectBtn1"
    int channels = 1;
    double length = 0;     // 0: until the last note has faded
    double level = -12;    // loudest short-term RMS, dBFS
    double peak = -1.5;    // the peak never exceeds this, dBFS
    double window = 0.05;  // seconds of the loudness window
    bool loop = false;     // tails wrap to the start, for seamless looping
    std::vector<LayerSpec> layers;
    BusSpec master;
};

struct Recipe {
    int sampleRate = 44100;
    std::vector<SoundSpec> sounds;
};

// Parses recipe text (JSON, // comments allowed). Unknown keys are errors,
// so that a misspelt field cannot silently do nothing.
Recipe ParseRecipe(const std::string& text);

}  // namespace rg::synth
