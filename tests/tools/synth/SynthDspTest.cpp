// The synthesiser's building blocks: note names, step patterns, envelopes,
// oscillator pitch and filter response.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "tools/synth/Biquad.h"
#include "tools/synth/Envelope.h"
#include "tools/synth/NoiseSource.h"
#include "tools/synth/NoteNames.h"
#include "tools/synth/Oscillator.h"

namespace rg::synth {
namespace {

TEST(NoteNames, EqualTemperamentFromA440) {
    struct Case {
        const char* name;
        double hz;
    };
    // Each semitone is a factor of 2^(1/12) from A4. The octave number changes at C, so Cb4 is the
    // same pitch as B3, and C-1 lies 69 semitones below A4 at 8.1758 Hz.
    const Case cases[] = {{"A4", 440.0},     {"A0", 27.5},      {"C4", 261.6256}, {"C#5", 554.3653},
                          {"Db5", 554.3653}, {"Cb4", 246.9417}, {"B3", 246.9417}, {"E1", 41.2034},
                          {"G#5", 830.6094}, {"C-1", 8.1758}};
    for (const Case& c : cases) {
        const auto hz = NoteFrequency(c.name);
        ASSERT_TRUE(hz.has_value()) << c.name;
        EXPECT_NEAR(*hz, c.hz, 1e-3) << c.name;
    }
    // Names are case-sensitive and need an octave. The huge octave numbers must be refused, not
    // overflow while being read.
    for (const char* bad :
         {"", "A", "H4", "a4", "C#", "C4x", "4", "x", "C100", "A4000000000", "Bb-99999999999"}) {
        EXPECT_FALSE(NoteFrequency(bad).has_value()) << bad;
    }
}

TEST(Patterns, StepsTiesRestsChordsAndRepeats) {
    std::string error;
    const auto p = ParsePattern("C4 - . x | E4+G4 - - X .*2 -*0", error);
    EXPECT_FALSE(p.has_value());  // "-*0" is no repeat count
    const auto q = ParsePattern("C4 - . x | E4+G4 - - X .*2 A4 -*3", error);
    ASSERT_TRUE(q.has_value()) << error;
    // The bar line takes no step, a chord takes one, and a repeat count multiplies its token: .*2
    // fills steps 8 and 9, and -*3 ties A4 over steps 11 to 13.
    EXPECT_EQ(q->steps, 14);
    // A chord gives one note per pitch on the same step, so E4+G4 counts twice. Plain hits x and X
    // carry a frequency of 0.
    ASSERT_EQ(q->notes.size(), 6u);
    const struct {
        int step, steps;
        double freq, velocity;
    } expected[] = {{0, 2, 261.6256, 1.0}, {3, 1, 0.0, 0.7}, {4, 3, 329.6276, 1.0},
                    {4, 3, 391.9954, 1.0}, {7, 1, 0.0, 1.0}, {10, 4, 440.0, 1.0}};
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(q->notes[i].step, expected[i].step) << i;
        EXPECT_EQ(q->notes[i].steps, expected[i].steps) << i;
        EXPECT_NEAR(q->notes[i].freq, expected[i].freq, 1e-3) << i;
        EXPECT_DOUBLE_EQ(q->notes[i].velocity, expected[i].velocity) << i;
    }
    // A tie needs a sounding note right before it, so it may neither open a pattern nor follow a
    // rest. The others are an unknown name, a chord lacking its second note and a repeat count
    // that is not a number.
    for (const char* bad : {"- C4", "C4 . -", "C4 Q9", "C4+", "x*y"}) {
        EXPECT_FALSE(ParsePattern(bad, error).has_value()) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

TEST(Envelope, SustainedNotesHoldThenRelease) {
    // In order: attack, decay, sustain level, release and curve, where a curve of 1 gives straight
    // lines.
    Envelope e{0.01, 0.1, 0.5, 0.2, 1.0};  // linear for easy numbers
    const double hold = 0.5;
    EXPECT_DOUBLE_EQ(e.Level(0.0, hold), 0.0);
    EXPECT_NEAR(e.Level(0.005, hold), 0.5, 1e-9);  // half way up
    EXPECT_NEAR(e.Level(0.01, hold), 1.0, 1e-9);   // top of the attack
    EXPECT_NEAR(e.Level(0.06, hold), 0.75, 1e-9);  // half way down the decay
    EXPECT_NEAR(e.Level(0.3, hold), 0.5, 1e-9);    // sustain
    // The release starts at the hold time, 0.5 s, so 0.1 s of its 0.2 s has passed and the sustain
    // level of 0.5 is halved.
    EXPECT_NEAR(e.Level(0.6, hold), 0.25, 1e-9);   // half way through the release
    EXPECT_DOUBLE_EQ(e.Level(0.71, hold), 0.0);
    EXPECT_DOUBLE_EQ(e.Length(hold), 0.7);
    // Released during the attack: falls from where it was, not from the top.
    EXPECT_NEAR(e.Level(0.005 + 0.1, 0.005), 0.25, 1e-9);
}

TEST(Envelope, PercussiveNotesRingOutWhateverTheirLength) {
    // With a sustain of 0 the hold time is ignored: the note lasts attack plus decay, 0.301 s, and
    // the release adds nothing.
    Envelope e{0.001, 0.3, 0.0, 0.05, 4.0};
    EXPECT_DOUBLE_EQ(e.Level(0.1, 0.01), e.Level(0.1, 1.0));
    EXPECT_GT(e.Level(0.1, 0.01), 0.0);
    EXPECT_DOUBLE_EQ(e.Level(0.302, 0.01), 0.0);
    EXPECT_DOUBLE_EQ(e.Length(0.01), 0.301);
    // Curved decay: falls faster at first than a straight line would.
    EXPECT_LT(e.Level(0.001 + 0.15, 0.01), 0.5);
}

// Rising zero crossings per second measure the pitch of any waveform.
int RisingCrossings(Wave wave, double freq) {
    Oscillator osc(wave, 44100, 0.3, 0.1);
    int count = 0;
    double prev = osc.Next(freq);
    // 44100 samples are one second, so the count is the pitch in Hz, give or take a cycle cut off
    // at either end.
    for (int i = 1; i < 44100; ++i) {
        const double x = osc.Next(freq);
        // Strict on one side only, so a sample landing exactly on zero is counted once.
        if (prev < 0 && x >= 0) ++count;
        prev = x;
    }
    return count;
}

TEST(Oscillator, EveryWaveSoundsAtItsFrequencyWithinFullScale) {
    for (Wave wave : {Wave::Sine, Wave::Square, Wave::Pulse, Wave::Saw, Wave::Triangle}) {
        EXPECT_NEAR(RisingCrossings(wave, 441.0), 441, 1) << int(wave);
        EXPECT_NEAR(RisingCrossings(wave, 3000.0), 3000, 2) << int(wave);
        Oscillator osc(wave, 44100);
        double peak = 0;
        for (int i = 0; i < 44100; ++i) peak = std::max(peak, std::abs(osc.Next(1000)));
        EXPECT_LE(peak, 1.3) << int(wave);  // band-limiting overshoots only a little
        EXPECT_GE(peak, 0.9) << int(wave);
    }
}

// Gain of a filter at `freq`, from the RMS of a steady sine through it.
double GainDb(FilterType type, double cutoff, double freq) {
    Biquad f(type, 44100);
    f.SetCutoff(cutoff, 0.707);
    double in = 0, out = 0;
    for (int i = 0; i < 44100; ++i) {
        const double x = std::sin(2 * std::numbers::pi * freq * i / 44100.0);
        const double y = f.Process(x);
        // Leaves out the first 0.1 s, where the filter's empty history still colours the output.
        if (i > 4410) {  // past the settling
            in += x * x;
            out += y * y;
        }
    }
    // in and out are sums of squares, that is power, hence 10 and not 20.
    return 10 * std::log10(out / in);
}

TEST(Biquad, PassesAndStopsTheRightBands) {
    struct Case {
        FilterType type;
        double cutoff, freq, minDb, maxDb;
    };
    // Low-pass and high-pass fall about 40 dB per decade, and at the cutoff a q of 0.707 gives -3
    // dB. The band-pass falls only about 20 dB per decade on each side, so its limits are looser.
    const Case cases[] = {
        {FilterType::LowPass, 1000, 100, -0.5, 0.5},
        {FilterType::LowPass, 1000, 1000, -3.6, -2.4},
        {FilterType::LowPass, 1000, 10000, -60, -35},
        {FilterType::HighPass, 1000, 10000, -0.5, 0.5},
        {FilterType::HighPass, 1000, 100, -60, -35},
        {FilterType::BandPass, 2000, 2000, -0.5, 0.5},
        {FilterType::BandPass, 2000, 200, -60, -15},
        {FilterType::BandPass, 2000, 15000, -60, -15},
    };
    for (const Case& c : cases) {
        const double db = GainDb(c.type, c.cutoff, c.freq);
        EXPECT_GE(db, c.minDb) << int(c.type) << " " << c.cutoff << " @ " << c.freq;
        EXPECT_LE(db, c.maxDb) << int(c.type) << " " << c.cutoff << " @ " << c.freq;
    }
}

TEST(NoiseSource, SeededStreamsRepeatAndDiffer) {
    NoiseSource a(NoiseColor::White, SeedOf("snare", 1)), b(NoiseColor::White, SeedOf("snare", 1));
    NoiseSource c(NoiseColor::White, SeedOf("snare", 2));
    bool differs = false;
    double sum = 0, sumSq = 0;
    for (int i = 0; i < 10000; ++i) {
        const double x = a.Next();
        // Exact equality is meant: the same name and number must give the same stream bit for bit.
        EXPECT_EQ(x, b.Next());
        // Single values may coincide, so one difference anywhere is enough.
        differs |= x != c.Next();
        sum += x;
        sumSq += x * x;
        ASSERT_LE(std::abs(x), 1.0);
    }
    EXPECT_TRUE(differs);
    EXPECT_NEAR(sum / 10000, 0.0, 0.03);          // centred
    // The mean of x² over -1..1 is 1/3 for a uniform spread; the seeds are fixed, so the
    // tolerances cannot fail by chance from run to run.
    EXPECT_NEAR(sumSq / 10000, 1.0 / 3.0, 0.02);  // uniform in -1..1
}

}  // namespace
}  // namespace rg::synth
