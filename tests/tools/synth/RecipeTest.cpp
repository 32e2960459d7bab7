// Recipes: faults are named, songs are laid out on the beat, and rendering
// hits its level under its ceiling, the same way every time.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tools/synth/Recipe.h"
#include "tools/synth/Renderer.h"

namespace rg::synth {
namespace {

// Wraps one sound's JSON object as the whole recipe, under the name Effect/Test. The body is
// pasted in unescaped, so it must be a complete object; everything outside "sounds" keeps the
// parser's defaults.
std::string OneSound(const std::string& body) {
    return R"({"sounds": {"Effect/Test": )" + body + "}}";
}

TEST(Recipe, FaultsAreReportedWithWhereTheyAre) {
    struct Case {
        std::string text;
        std::string message;
    };
    // Each message is only a fragment that must occur in the error text. Layers and filters are
    // counted from 1 in messages but pattern steps from 0: in "A4 - Q" the Q is step 2. 1e400
    // overflows a double and fails as JSON, while 1e300 is a valid double and has to be caught by
    // the field's own range check.
    std::vector<Case> cases = {
        {"{", "not valid JSON"},
        {R"({"sounds": {}})", "needs a 'sounds' table"},
        {OneSound(R"({"layers": [{"wave": "sqare"}]})"), "layer 1: unknown wave 'sqare'"},
        {OneSound(R"({"layers": [{"wave": "sine", "gian": 1}]})"), "layer 1: unknown field 'gian'"},
        {OneSound(R"({"layers": [{"instrument": "kazoo"}]})"), "unknown instrument 'kazoo'"},
        {OneSound(R"({"layers": [{"note": "H2"}]})"), "'H2' is not a note name"},
        {OneSound(R"({"peak": -0.5, "layers": [{"note": "A4"}]})"),
         "'peak' must be -1 dBFS or lower"},
        {OneSound(R"({"layers": [{"pattern": "A4 - Q"}]})"), "'Q' at step 2 is not a note"},
        {OneSound(R"({"layers": [{"env": {"sustain": 2}}]})"), "layer 1, env: 'sustain'"},
        {OneSound(R"({"layers": [{"filters": [{"type": "notch"}]}]})"),
         "filter 1: unknown filter type 'notch'"},
        {OneSound(R"({"layers": [{"fx": {"delay": {"feedback": 1.2}}}]})"),
         "'feedback' must stay below 0.95"},
        {OneSound(
             R"({"tempo": 120, "tracks": {"a": {}}, "patterns": {"P": {"b": "x"}}, "song": ["P"]})"),
         "pattern 'P' names unknown track 'b'"},
        {OneSound(
             R"({"tempo": 120, "tracks": {"a": {}}, "patterns": {"P": {"a": "x"}}, "song": ["Q"]})"),
         "'song' names unknown pattern 'Q'"},
        {OneSound(R"({"level": 1e400, "layers": [{"note": "A4"}]})"), "not valid JSON"},
        // Numbers past what the recipe's counts hold.
        {R"({"sampleRate": 1e300, "sounds": {"A": {"layers": [{"note": "A4"}]}}})",
         "'sampleRate' must be 8000 to 192000"},
        {OneSound(R"({"channels": 1e300, "layers": [{"note": "A4"}]})"),
         "'channels' must be 1 to 2"},
        {OneSound(R"({"layers": [{"unison": {"voices": -1e300}}]})"), "'voices' must be 1 to 16"},
        {OneSound(R"({"layers": [{"fx": {"crush": 1e300}}]})"), "'crush' must be 0 to 16"},
        {OneSound(R"({"layers": [{"note": "A4", "repeat": {"count": 1e300}}]})"),
         "'count' must be 1 to 1000"},
    };
    // A sound's name is where its file goes below the output folder.
    for (const char* name :
         {"../../x", "/etc/x", "Effect/../../x", "Effect//x", "Effect/", ".", "C:/x", "a b"}) {
        // These names climb out of the folder, start at a root or drive, leave a path segment
        // empty, or use a lone dot or a space. The body is otherwise valid, so the name alone must
        // cause the error.
        cases.push_back(
            {R"({"sounds": {")" + std::string(name) + R"(": {"layers": [{"note": "A4"}]}}})",
             "a sound name is a path below the output folder"});
    }
    // ADD_FAILURE and EXPECT do not stop the loop, so one run reports each case that goes wrong.
    // An exception other than RecipeError is not caught here and fails the test at once.
    for (const Case& c : cases) {
        try {
            ParseRecipe(c.text);
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const RecipeError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
                << "got: " << e.what() << "\nwanted: " << c.message;
        }
    }
}

TEST(Recipe, CommentsAreAllowed) {
    // Standard JSON has no comments, so this passes only if the parser is told to skip them.
    const Recipe r =
        ParseRecipe("// the game's sounds\n" + OneSound(R"({"layers": [{"note": "A4"}]})"));
    ASSERT_EQ(r.sounds.size(), 1u);
    EXPECT_EQ(r.sounds[0].name, "Effect/Test");
}

TEST(Recipe, SongsLayPatternsOnTheBeatAndRepeatShortScores) {
    // Pattern A is as long as its longest score, the bass with 16 steps, so the 4-step kick score
    // is repeated to fill it. B has only a kick and lasts 4 steps.
    const Recipe r = ParseRecipe(OneSound(R"({
      "tempo": 120, "stepsPerBeat": 4,
      "tracks": {"kick": {"wave": "sine"}, "bass": {"wave": "saw", "gate": 0.5}},
      "patterns": {"A": {"kick": "x . . .", "bass": "A1 - - - . . . . C2 . . . . . . ."},
                   "B": {"kick": "X . x ."}},
      "song": ["A", "B"]})"));
    const SoundSpec& s = r.sounds[0];
    // 60 / 120 is a beat of 0.5 s, and four steps to the beat make each step 0.125 s. The 20 steps
    // of A and B together last 2.5 s.
    const double step = 60.0 / 120 / 4;  // an eighth of a second... a sixteenth note
    EXPECT_NEAR(s.length, (16 + 4) * step, 1e-9);
    // Tracks in name order: bass, kick.
    ASSERT_EQ(s.layers.size(), 2u);
    const auto& bass = s.layers[0].events;
    const auto& kick = s.layers[1].events;
    // ASSERT rather than EXPECT, because the lines below index into the events and must not run on
    // a shorter list.
    ASSERT_EQ(kick.size(), 4u + 2u);  // "x . . ." four times through A, then B's two
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(kick[size_t(i)].at, i * 4 * step, 1e-9);
    EXPECT_NEAR(kick[4].at, 16 * step, 1e-9);
    // B starts at step 16 and its second hit is on its step 2, so it falls on step 18, or 2.25 s.
    EXPECT_NEAR(kick[5].at, 18 * step, 1e-9);
    // A capital X is a full hit and a small x a softer one at 0.7.
    EXPECT_DOUBLE_EQ(kick[4].velocity, 1.0);
    EXPECT_DOUBLE_EQ(kick[5].velocity, 0.7);
    ASSERT_EQ(bass.size(), 2u);                      // silent in B
    EXPECT_NEAR(bass[0].len, 4 * step * 0.5, 1e-9);  // tied over four steps, gate 0.5
    EXPECT_NEAR(bass[1].at, 8 * step, 1e-9);
}

TEST(Recipe, RepeatsStepTimePitchAndGain) {
    const Recipe r = ParseRecipe(OneSound(R"({"layers": [{"note": "A4", "at": 0.1,
        "repeat": {"count": 3, "every": 0.2, "transpose": 12, "gain": 0.5}}]})"));
    const auto& ev = r.sounds[0].layers[0].events;
    ASSERT_EQ(ev.size(), 3u);
    // Repeats build on one another: the third event is at 0.1 + 2 × 0.2 = 0.5 s, two octaves up at
    // 440 × 4 = 1760 Hz, with gain 0.5 × 0.5 = 0.25.
    EXPECT_NEAR(ev[2].at, 0.5, 1e-9);
    EXPECT_NEAR(ev[2].freq, 1760.0, 1e-6);
    EXPECT_NEAR(ev[2].velocity, 0.25, 1e-9);
}

// Slides a window over the samples, a quarter window at a time, and returns the loudest RMS in dB
// below full scale. The window must hold at least 4 samples, or the step w / 4 would be 0 and the
// loop would not end. Silence, or a sound shorter than the window, gives minus infinity.
double LoudestRmsDb(const PcmData& pcm, double window) {
    const size_t w = size_t(window * pcm.sampleRate) * size_t(pcm.channels);
    double best = 0;
    for (size_t start = 0; start + w <= pcm.samples.size(); start += w / 4) {
        double sum = 0;
        for (size_t i = start; i < start + w; ++i) sum += double(pcm.samples[i]) * pcm.samples[i];
        // best holds a mean square, so the root is taken just once, at the end.
        best = std::max(best, sum / double(w));
    }
    return 20 * std::log10(std::sqrt(best) / 32767.0);
}

TEST(Render, ReachesTheLevelOrStopsAtTheCeiling) {
    // A steady sine: its peak is 3 dB above its RMS.
    const Recipe quiet = ParseRecipe(OneSound(R"({"level": -18, "layers": [
        {"note": "A4", "len": 1.0, "env": {"attack": 0.01, "sustain": 1, "release": 0.01}}]})"));
    RenderStats stats;
    const PcmData a = Render(quiet.sounds[0], quiet.sampleRate, &stats);
    EXPECT_FALSE(stats.peakLimited);
    EXPECT_NEAR(LoudestRmsDb(a, 0.05), -18.0, 0.1);
    EXPECT_NEAR(PeakDbfs(a), -15.0, 0.2);

    // Noise peaks stand several dB above its RMS, so -2 dB cannot be reached under a ceiling of
    // -1.5 and the ceiling has to win.
    const Recipe loud = ParseRecipe(OneSound(R"({"level": -2, "peak": -1.5, "layers": [
        {"wave": "noise", "len": 1.0, "env": {"attack": 0.01, "sustain": 1, "release": 0.01}}]})"));
    const PcmData b = Render(loud.sounds[0], loud.sampleRate, &stats);
    EXPECT_TRUE(stats.peakLimited);
    EXPECT_LE(PeakDbfs(b), -1.5);
    // The lower bound matters too: the gain should stop right at the ceiling, not well short of
    // it.
    EXPECT_GT(PeakDbfs(b), -1.6);
    EXPECT_NEAR(stats.peakDbfs, PeakDbfs(b), 1e-9);
}

TEST(Render, IsDeterministicAndSeedsEachLayerApart) {
    const std::string text = OneSound(R"({"layers": [
        {"wave": "noise", "len": 0.2}, {"wave": "noise", "len": 0.2, "pan": 0.5},
        {"wave": "saw", "note": "C3", "len": 0.3, "unison": {"voices": 3, "detune": 20},
         "filters": [{"type": "lowpass", "cutoff": 3000, "to": 300}]}],
        "fx": {"delay": {"time": 0.1, "feedback": 0.4, "mix": 0.3}}})");
    const Recipe r1 = ParseRecipe(text), r2 = ParseRecipe(text);
    const PcmData a = Render(r1.sounds[0], 44100), b = Render(r2.sounds[0], 44100);
    // Comparing the encoded files catches a difference in the header as well as in any sample.
    EXPECT_EQ(EncodeWav(a), EncodeWav(b));
    // Two noise layers of one sound are different noise (else they would add
    // up to one louder copy); rendered alone, each differs from the other.
    SoundSpec first = r1.sounds[0], second = r1.sounds[0];
    // Each copy has its layer at index 0 under the same sound name, so the two can differ only if
    // what seeds the noise travels with the layer.
    first.layers = {r1.sounds[0].layers[0]};
    second.layers = {r1.sounds[0].layers[1]};
    // Without this the second layer's pan of 0.5 could make the samples differ even if the noise
    // were the same.
    second.layers[0].bus.pan = 0;
    EXPECT_NE(Render(first, 44100).samples, Render(second, 44100).samples);
}

TEST(Render, LoopingSoundsCarryTheirTailOverTheLoopPoint) {
    // One long note starting near the end of a 1 s loop: its ring must be
    // heard at the start, where nothing else plays.
    const Recipe r = ParseRecipe(OneSound(R"({"loop": true, "length": 1.0, "layers": [
        {"note": "A4", "at": 0.9, "len": 0.3, "env": {"attack": 0.001, "sustain": 1, "release": 0.01}}]})"));
    const PcmData pcm = Render(r.sounds[0], 44100);
    // The note runs to about 1.21 s, yet the loop must stay exactly 1 s long; the extra 0.21 s is
    // mixed into the start.
    EXPECT_EQ(pcm.frames(), 44100u);
    int startPeak = 0, middlePeak = 0;
    for (size_t i = 0; i < 4410; ++i)
        startPeak = std::max(startPeak, std::abs(int(pcm.samples[i])));
    // 0.5 to 0.6 s lies after the wrapped tail and before the note, so it must be exactly silent.
    for (size_t i = 22050; i < 26460; ++i)
        middlePeak = std::max(middlePeak, std::abs(int(pcm.samples[i])));
    EXPECT_GT(startPeak, 10000);
    EXPECT_EQ(middlePeak, 0);
    // And the seam itself is smooth: the last sample flows into the first.
    EXPECT_LT(std::abs(int(pcm.samples.back()) - int(pcm.samples.front())), 3000);
}

TEST(Render, PansStereoLayers) {
    const Recipe r = ParseRecipe(OneSound(R"({"channels": 2, "layers": [
        {"note": "A4", "len": 0.2, "pan": -1}]})"));
    const PcmData pcm = Render(r.sounds[0], 44100);
    ASSERT_EQ(pcm.channels, 2);
    int left = 0, right = 0;
    // Samples are interleaved left, right, so the step is 2; the channel check above keeps i + 1
    // in range.
    for (size_t i = 0; i < pcm.samples.size(); i += 2) {
        left = std::max(left, std::abs(int(pcm.samples[i])));
        right = std::max(right, std::abs(int(pcm.samples[i + 1])));
    }
    EXPECT_GT(left, 5000);
    EXPECT_EQ(right, 0);
}

}  // namespace
}  // namespace rg::synth
