/*
 * Offline mixing of notes into PCM, held in interleaved double buffers until the final conversion.
 * Render sizes one bus per layer, RenderNote adds each event and part pair into it, and ApplyBus
 * runs filters, echo, drive, crush, gain and pan over the bus in place. The layer buses are summed
 * and the same ApplyBus then treats the mix as the master. Loudness and peak are measured only
 * after all effects and the end fade, because one gain for the whole clip is derived from them.
 * For loops, notes past the end must be folded back before the effects run.
 */
#include "tools/synth/Renderer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace rg::synth {

namespace {

using Buffer = std::vector<double>;  // interleaved, `channels` values per frame

double DbToGain(double db) { return std::pow(10.0, db / 20.0); }
double GainToDb(double g) {
    return g > 0 ? 20.0 * std::log10(g) : -std::numeric_limits<double>::infinity();
}

// Soft clipping scaled so that an input of 1 still comes out as 1. Quieter input is lifted: with
// drive 2, 0.5 becomes tanh(1) / tanh(2), about 0.79.
double Shape(double x, double drive) {
    if (drive <= 0) return x;
    return std::tanh(drive * x) / std::tanh(drive);
}

// Cutoff of a filter `t` seconds into a note held `hold` seconds.
double CutoffAt(const FilterSpec& f, double t, double hold) {
    if (f.to <= 0) return f.cutoff;
    // Without a time of its own the sweep lasts as long as the hold; the 1 ms floor keeps a zero
    // hold from dividing by zero.
    const double span = f.time > 0 ? f.time : std::max(hold, 1e-3);
    const double x = std::clamp(t / span, 0.0, 1.0);
    // From 400 to 1600, half way gives 400 * 4^0.5 = 800, one octave up from the start and one
    // below the end.
    return f.cutoff * std::pow(f.to / f.cutoff, x);  // even in pitch
}

// Runs a signal through filters in series, one sample per call. The filters carry state from
// sample to sample, so each channel or note needs its own chain and must feed it in time order.
// The specs are held by reference and must outlive the chain.
class FilterChain {
  public:
    FilterChain(const std::vector<FilterSpec>& specs, double rate) : specs_(specs) {
        for (const FilterSpec& s : specs) filters_.emplace_back(s.type, rate);
    }
    double Process(double x, double t, double hold, bool update) {
        for (size_t i = 0; i < filters_.size(); ++i) {
            // Coefficients are recomputed only when the caller asks. Both callers ask on every
            // 16th sample starting with sample 0, so the cutoff is set before the first sample is
            // filtered.
            if (update) filters_[i].SetCutoff(CutoffAt(specs_[i], t, hold), specs_[i].q);
            x = filters_[i].Process(x);
        }
        return x;
    }
    bool empty() const { return filters_.empty(); }

  private:
    const std::vector<FilterSpec>& specs_;
    std::vector<Biquad> filters_;
};

// Returns a factor for the base frequency, not a frequency. It is 1 until the delay has passed and
// stays at the target once the sweep is over. For a target of 12 semitones, ratio 2, the half way
// point is 1.414 when exponential and 1.5 when linear.
double SweepRatio(const SweepSpec& s, double base, double t) {
    if (!s.active || t <= s.delay) return 1.0;
    const double x = s.time > 0 ? std::clamp((t - s.delay) / s.time, 0.0, 1.0) : 1.0;
    // A target in Hz takes precedence over one in semitones.
    const double target = s.toHz > 0 ? s.toHz / base : std::pow(2.0, s.semitones / 12.0);
    return s.exponential ? std::pow(target, x) : 1.0 + (target - 1.0) * x;
}

// Synthesises one note of one part into `out` (mono or stereo).
void RenderNote(const PartSpec& part, const NoteEvent& note, int rate, int channels, uint64_t seed,
                Buffer& out) {
    double base = part.freq > 0 ? part.freq : note.freq;
    if (base <= 0 && part.wave != Wave::Noise)
        base = 440;  // a hit on a pitched part without a note
    // Transpose counts semitones and detune hundredths of one, so 12 and 0 double the frequency.
    base *= std::pow(2.0, (part.transpose + part.detune / 100.0) / 12.0);
    const double hold = part.hold > 0 ? part.hold : note.len;
    const double dur = part.env.Length(hold);
    const size_t frames = out.size() / size_t(channels);
    const size_t start = size_t(std::llround(note.at * rate));
    const size_t count = size_t(std::ceil(dur * rate));
    // A note that begins past the buffer adds nothing; one that starts inside it is cut at its end
    // by the loop condition below.
    if (start >= frames) return;

    // Start phases come from their own source, so the number of voices does not shift the sequence
    // that `noise` delivers. Both derive from the seed.
    NoiseSource phases(NoiseColor::White, seed ^ 0xA5A5);
    std::vector<Oscillator> voices;
    for (int v = 0; v < part.unison; ++v)
        voices.emplace_back(part.wave, rate, part.duty, phases.Uniform());
    Oscillator modulator(Wave::Sine, rate);
    NoiseSource noise(part.noise, seed);
    FilterChain filters(part.filters, rate);

    // Detuned voices add up roughly by power rather than amplitude, hence the square root: four
    // voices are each scaled by a half.
    const double amp = part.gain * note.velocity / std::sqrt(double(part.unison));
    // Constant-power pan: -1..1 maps to 0..pi/2. The factor sqrt(2) makes the centre exactly 1 on
    // both sides, while a hard pan gives 1.414 on one side and 0 on the other.
    const double angle = (std::clamp(part.pan, -1.0, 1.0) + 1.0) * std::numbers::pi / 4.0;
    const double left = channels == 2 ? std::cos(angle) * std::sqrt(2.0) : 1.0;
    const double right = channels == 2 ? std::sin(angle) * std::sqrt(2.0) : 1.0;

    for (size_t i = 0; i < count && start + i < frames; ++i) {
        const double t = double(i) / rate;
        const double env = part.env.Level(t, hold);
        double freq = base * SweepRatio(part.sweep, base, t);
        if (part.vibrato.depth > 0 && t > part.vibrato.delay) {
            // Vibrato fades in over 0.1 s after its delay, so the pitch does not jump when it
            // starts.
            const double ramp = std::min(1.0, (t - part.vibrato.delay) / 0.1);
            freq *= std::pow(2.0, ramp * part.vibrato.depth / 12.0 *
                                      std::sin(2.0 * std::numbers::pi * part.vibrato.rate * t));
        }
        double x = 0;
        if (part.wave == Wave::Noise) {
            x = noise.Next();
        } else {
            double pm = 0;
            if (part.fm.ratio > 0 && part.fm.index > 0) {
                const double index = part.fm.decay > 0
                                         ? part.fm.index * std::exp(-t / part.fm.decay)
                                         : part.fm.index;
                // The index is in radians and is divided by 2 pi to give cycles. The modulator
                // advances once per frame, outside the voice loop, so all unison voices share one
                // modulation value.
                pm = index / (2.0 * std::numbers::pi) * modulator.Next(freq * part.fm.ratio);
            }
            for (int v = 0; v < part.unison; ++v) {
                // Voices are spaced evenly around the centre, in cents: three voices with a
                // unisonDetune of 20 get -10, 0 and +10. A single voice is handled apart because
                // the divisor would be zero.
                const double spread =
                    part.unison > 1 ? (double(v) / (part.unison - 1) - 0.5) * part.unisonDetune
                                    : 0.0;
                x += voices[size_t(v)].Next(freq * std::pow(2.0, spread / 1200.0), pm);
            }
        }
        if (!filters.empty()) x = filters.Process(x, t, hold, i % 16 == 0);
        // Drive comes before the envelope, so the amount of distortion does not change as the note
        // fades. Adding to `out` below lets notes overlap.
        x = Shape(x, part.drive) * env * amp;
        const size_t f = (start + i) * size_t(channels);
        if (channels == 2) {
            out[f] += x * left;
            out[f + 1] += x * right;
        } else {
            out[f] += x;
        }
    }
}

void ApplyBus(const BusSpec& bus, int rate, int channels, bool wrap, Buffer& buf) {
    const size_t frames = buf.size() / size_t(channels);
    // With `wrap` the filters run over the sound twice and keep the second
    // pass, so their state at the loop point is what the end left behind.
    const int passes = wrap ? 2 : 1;
    for (int c = 0; c < channels; ++c) {
        FilterChain filters(bus.filters, rate);
        if (filters.empty()) continue;
        for (int pass = 0; pass < passes; ++pass) {
            for (size_t i = 0; i < frames; ++i) {
                double& s = buf[i * channels + c];
                // Here time runs from the start of the bus and the hold is its whole length, so a
                // cutoff sweep without its own time stretches over the entire sound.
                const double y =
                    filters.Process(s, double(i) / rate, double(frames) / rate, i % 16 == 0);
                // The first of two passes leaves the buffer alone, so that the second reads the
                // same unfiltered input.
                if (pass == passes - 1) s = y;
            }
        }
    }
    if (bus.delay.time > 0 && bus.delay.mix > 0) {
        // Feedback echo; with `wrap` the echoes run on round the loop point
        // (two passes), so the end of a looping track flows into its start.
        const size_t d = std::max<size_t>(1, size_t(std::llround(bus.delay.time * rate)));
        // Both passes read this untouched copy, and `wet` is overwritten rather than added to, so
        // only the last pass is heard. The delay line and `pos` carry on between passes, which is
        // what brings the echoes of the end to the start.
        const Buffer dry = buf;
        Buffer line(d * channels, 0.0);
        size_t pos = 0;
        Buffer wet(buf.size(), 0.0);
        for (int pass = 0; pass < passes; ++pass) {
            for (size_t i = 0; i < frames; ++i) {
                for (int c = 0; c < channels; ++c) {
                    // Cross-feed the channels a little for a wider echo.
                    const int other = channels == 2 ? 1 - c : c;
                    const double delayed = line[pos * channels + c];
                    const double in = dry[i * channels + c];
                    wet[i * channels + c] = delayed;
                    line[pos * channels + c] =
                        in +
                        bus.delay.feedback * (0.8 * delayed + 0.2 * line[pos * channels + other]);
                }
                pos = (pos + 1) % d;
            }
        }
        for (size_t i = 0; i < buf.size(); ++i) buf[i] = dry[i] + bus.delay.mix * wet[i];
    }
    const double angle = (std::clamp(bus.pan, -1.0, 1.0) + 1.0) * std::numbers::pi / 4.0;
    const double gl = channels == 2 ? std::cos(angle) * std::sqrt(2.0) : 1.0;
    const double gr = channels == 2 ? std::sin(angle) * std::sqrt(2.0) : 1.0;
    // Crush is a bit count: 4 gives steps of 1/16, so 0.30 is rounded to 0.3125. Rounding happens
    // before gain and pan, so these do not change which step a sample falls on.
    const double step = bus.crush > 0 ? 1.0 / double(1 << std::min(bus.crush, 16)) : 0.0;
    for (size_t i = 0; i < buf.size(); ++i) {
        double s = Shape(buf[i], bus.drive);
        if (step > 0) s = std::round(s / step) * step;
        s *= bus.gain * (channels == 2 ? (i % 2 ? gr : gl) : 1.0);
        buf[i] = s;
    }
}

// Tail time of a sound once its last note has ended: echoes take a while.
double EchoTail(const BusSpec& bus) {
    if (bus.delay.time <= 0 || bus.delay.mix <= 0 || bus.delay.feedback <= 0) return bus.delay.time;
    // Counts the repeats until the echo has dropped to 0.003, about -50 dB. With feedback 0.5 that
    // is 8.4 repeats, so a 0.25 s delay rings for about 2.35 s. The cap of 40 bounds the length
    // when feedback is close to 1.
    const double repeats = std::log(0.003) / std::log(bus.delay.feedback);
    return bus.delay.time * (1.0 + std::min(repeats, 40.0));
}

// Slides a window in steps of a quarter of its length and keeps the highest mean square over all
// channels; the root is taken once at the end. Dividing by the full window means a steady clip
// half as long as the window reads 3 dB lower.
double LoudestWindowRms(const Buffer& buf, int channels, int rate, double window) {
    const size_t frames = buf.size() / size_t(channels);
    const size_t w = std::max<size_t>(1, size_t(window * rate));
    const size_t hop = std::max<size_t>(1, w / 4);
    double best = 0;
    for (size_t start = 0; start < frames; start += hop) {
        const size_t end = std::min(frames, start + w);
        double sum = 0;
        for (size_t i = start * channels; i < end * channels; ++i) sum += buf[i] * buf[i];
        best = std::max(best, sum / double(w * channels));  // short clips count as quiet
        if (end == frames) break;
    }
    return std::sqrt(best);
}

}  // namespace

PcmData Render(const SoundSpec& sound, int rate, RenderStats* stats) {
    const int channels = sound.channels;
    double length = sound.length;
    if (length <= 0) {
        for (const LayerSpec& layer : sound.layers) {
            for (const NoteEvent& e : layer.events) {
                for (const PartSpec& p : layer.parts) {
                    const double hold = p.hold > 0 ? p.hold : e.len;
                    length = std::max(length, e.at + p.env.Length(hold) + EchoTail(layer.bus));
                }
            }
        }
        length += EchoTail(sound.master);
    }
    // At least one frame, because the folding below takes a remainder by the loop length.
    const size_t frames = std::max<size_t>(1, size_t(std::ceil(length * rate)));
    // Looping sounds render past their end, and the overhang is folded onto
    // the start: notes that ring over the loop point are heard there.
    const size_t overhang = sound.loop ? size_t(rate) * 4 : 0;
    Buffer mix(frames * channels, 0.0);

    for (size_t li = 0; li < sound.layers.size(); ++li) {
        const LayerSpec& layer = sound.layers[li];
        Buffer bus((frames + overhang) * channels, 0.0);
        for (size_t ei = 0; ei < layer.events.size(); ++ei) {
            for (size_t pi = 0; pi < layer.parts.size(); ++pi) {
                // The seed depends on the layer label and the event and part indices, so equal
                // hits get different noise yet repeat from run to run. Event 2 with part 3 gives
                // 512 ^ 3 = 515.
                const uint64_t seed = SeedOf(layer.label, (ei << 8) ^ pi);
                RenderNote(layer.parts[pi], layer.events[ei], rate, channels, seed, bus);
            }
        }
        // The remainder also handles loops shorter than the overhang: a 1 s loop takes in its 4 s
        // overhang in four turns. The loop length is a whole number of frames, so samples stay in
        // their channel.
        for (size_t i = frames * channels; i < bus.size(); ++i)
            bus[i % (frames * channels)] += bus[i];
        bus.resize(frames * channels);
        ApplyBus(layer.bus, rate, channels, sound.loop, bus);
        for (size_t i = 0; i < mix.size(); ++i) mix[i] += bus[i];
    }
    ApplyBus(sound.master, rate, channels, sound.loop, mix);

    if (!sound.loop) {
        // A short fade at the very end, so a clip cut by its length never clicks.
        const size_t fade = std::min(frames, size_t(rate / 200));
        for (size_t i = 0; i < fade; ++i) {
            const double g = double(i) / double(fade);
            for (int c = 0; c < channels; ++c) mix[(frames - 1 - i) * channels + c] *= g;
        }
    }

    double peak = 0;
    for (double s : mix) peak = std::max(peak, std::abs(s));
    const double loud = LoudestWindowRms(mix, channels, rate, sound.window);
    // Silence keeps gain 0, which avoids dividing by zero here and keeps the limiting branch, with
    // its division by the peak, from being entered.
    double gain = loud > 0 ? DbToGain(sound.level) / loud : 0.0;
    // The ceiling sits a hair below the stated peak so that rounding to 16
    // bits can never reach it.
    const double ceiling = DbToGain(sound.peak) * 0.999;
    bool limited = false;
    // The whole clip is turned down rather than clipped. With loudness 0.1 and a wanted 0.2 the
    // gain is 2; a peak of 0.6 would reach 1.2, so under a ceiling of 0.999 the gain becomes
    // 1.665.
    if (peak * gain > ceiling) {
        gain = ceiling / peak;
        limited = true;
    }

    PcmData pcm;
    pcm.sampleRate = rate;
    pcm.channels = channels;
    pcm.samples.resize(mix.size());
    for (size_t i = 0; i < mix.size(); ++i) {
        // The clamp keeps the scaled value within -32767..32767, so the cast to 16 bits cannot
        // overflow.
        const double v = std::clamp(mix[i] * gain, -1.0, 1.0);
        pcm.samples[i] = int16_t(std::lround(v * 32767.0));
    }
    if (stats) {
        stats->seconds = pcm.seconds();
        stats->peakDbfs = PeakDbfs(pcm);
        stats->loudnessDbfs = GainToDb(loud * gain);
        stats->peakLimited = limited;
    }
    return pcm;
}

}  // namespace rg::synth
