#pragma once
// Turns a sound recipe into 16-bit PCM: every note of every layer is
// synthesised into its layer's bus, buses pass their effects and meet in the
// master, and the result is scaled so that its loudest moment sits at the
// recipe's level without its peak passing the recipe's ceiling.
#include "engine/audio/WavCodec.h"
#include "tools/synth/Recipe.h"

namespace rg::synth {

struct RenderStats {
    double seconds = 0;
    double peakDbfs = 0;       // after scaling
    double loudnessDbfs = 0;   // loudest short-term RMS after scaling
    bool peakLimited = false;  // the ceiling, not the level, set the gain
};

PcmData Render(const SoundSpec& sound, int sampleRate, RenderStats* stats = nullptr);

}  // namespace rg::synth
