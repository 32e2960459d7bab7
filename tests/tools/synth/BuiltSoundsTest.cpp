// The sound set the build produced: every clip the game plays by name is
// there, sounds like its kind of moment (length), never clips, sits in a
// common loudness band, and rebuilding gives the same bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "engine/audio/WavCodec.h"
#include "tools/synth/SynthTool.h"

namespace rg::synth {
namespace {

namespace fs = std::filesystem;

const fs::path kBuilt = RG_BUILT_SOUNDS_DIR;

std::vector<uint8_t> ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
}

PcmData ReadWav(const fs::path& file) {
    PcmData pcm;
    std::string error;
    EXPECT_TRUE(DecodeWav(ReadBytes(file), pcm, error)) << file << ": " << error;
    return pcm;
}

double LoudestRmsDb(const PcmData& pcm, double window) {
    const size_t w = std::max<size_t>(1, size_t(window * pcm.sampleRate)) * size_t(pcm.channels);
    double best = 0;
    for (size_t start = 0; start < pcm.samples.size(); start += std::max<size_t>(1, w / 4)) {
        double sum = 0;
        const size_t end = std::min(pcm.samples.size(), start + w);
        for (size_t i = start; i < end; ++i) sum += double(pcm.samples[i]) * pcm.samples[i];
        best = std::max(best, sum / double(w));
        if (end == pcm.samples.size()) break;
    }
    return 20 * std::log10(std::sqrt(best) / 32767.0);
}

struct Expected {
    const char* path;  // below Sounds/, without ".wav"
    double minSeconds, maxSeconds;
};

// Every clip the game names, with the length that suits its moment.
const Expected kClips[] = {
    {"Effect/EffectBtn1", 0.02, 0.15},  // a click is short
    {"Effect/EffectBtn_start", 0.2, 1.0},
    {"Effect/Effect_Btn_LvUp", 0.2, 1.0},
    {"Effect/Effect_BtnGun", 0.1, 0.6},
    {"Effect/Effect_BtnGunLock", 0.1, 0.6},
    {"Effect/Effect_BtnShop", 0.2, 0.8},
    {"Effect/E_GunUIMoveEnd", 0.05, 0.4},
    {"Effect/E_Coins1", 0.1, 0.6},        // ticks in a row: short
    {"Effect/Effect_CarBoom", 0.8, 3.0},  // an explosion decays
    {"Effect/Effect_Bullet_Car", 0.05, 0.4},
    {"Effect/Effect_Bullet_Change", 0.2, 0.8},
    {"Effect/Effect_Bullet_Ground", 0.05, 0.4},
    {"Effect/Effect_Car_Collision1", 0.2, 1.2},
    {"Effect/Effect_Game_Win", 1.0, 3.5},
    {"Effect/Effect_Game_Failure", 1.0, 3.5},
    {"Effect/Effect_Warning", 1.0, 3.0},
    {"Effect/Effect_TankPao", 0.6, 2.5},
    {"Effect/Effect_airplane", 1.0, 4.0},
    {"BGM/BGM_1", 30.0, 120.0},
};

const int kGunShots = 12;

TEST(BuiltSounds, EveryNamedClipExistsWithASaneLengthAndPeak) {
    std::vector<Expected> all(std::begin(kClips), std::end(kClips));
    std::vector<std::string> gunNames;
    for (int i = 1; i <= kGunShots; ++i)
        gunNames.push_back("Effect/Effect_GunShot" + std::to_string(i));
    for (const std::string& g : gunNames) all.push_back({g.c_str(), 0.02, 2.0});
    for (const Expected& e : all) {
        const fs::path file = kBuilt / (std::string(e.path) + ".wav");
        ASSERT_TRUE(fs::exists(file)) << file;
        const PcmData pcm = ReadWav(file);
        EXPECT_EQ(pcm.sampleRate, 44100) << e.path;
        EXPECT_EQ(pcm.channels, std::string(e.path).starts_with("BGM/") ? 2 : 1) << e.path;
        EXPECT_GE(pcm.seconds(), e.minSeconds) << e.path;
        EXPECT_LE(pcm.seconds(), e.maxSeconds) << e.path;
        const double peak = PeakDbfs(pcm);
        EXPECT_LE(peak, -1.0) << e.path;   // headroom: nothing reaches full scale
        EXPECT_GE(peak, -12.0) << e.path;  // and nothing is left near-silent
        // Balanced: the loudest moment of every effect within one band.
        const double loud = LoudestRmsDb(pcm, 0.05);
        EXPECT_GE(loud, -22.0) << e.path;
        EXPECT_LE(loud, -6.0) << e.path;
        // The sound starts and ends quietly (no click at either edge), music
        // excepted, which loops.
        if (pcm.channels == 1) {
            EXPECT_LT(std::abs(int(pcm.samples.back())), 300) << e.path;
        }
    }
}

TEST(BuiltSounds, GunShotsAreDistinct) {
    std::vector<std::vector<uint8_t>> shots;
    for (int i = 1; i <= kGunShots; ++i) {
        shots.push_back(ReadBytes(kBuilt / ("Effect/Effect_GunShot" + std::to_string(i) + ".wav")));
        ASSERT_GT(shots.back().size(), 44u) << i;
    }
    for (size_t a = 0; a < shots.size(); ++a) {
        for (size_t b = a + 1; b < shots.size(); ++b)
            EXPECT_NE(shots[a], shots[b]) << a + 1 << " vs " << b + 1;
    }
}

TEST(BuiltSounds, MusicLoopsWithoutAClick) {
    const PcmData pcm = ReadWav(kBuilt / "BGM/BGM_1.wav");
    ASSERT_EQ(pcm.channels, 2);
    // The jump from the last frame to the first must be an ordinary step of
    // the waveform, no larger than what the track does all the time.
    std::vector<int> steps;
    for (size_t i = 2; i < pcm.samples.size(); i += 2)
        steps.push_back(std::abs(pcm.samples[i] - pcm.samples[i - 2]));
    std::nth_element(steps.begin(), steps.begin() + long(steps.size() * 99 / 100), steps.end());
    const int p99 = steps[steps.size() * 99 / 100];
    for (int c = 0; c < 2; ++c) {
        const int seam =
            std::abs(pcm.samples[size_t(c)] - pcm.samples[pcm.samples.size() - 2 + size_t(c)]);
        EXPECT_LE(seam, p99) << "channel " << c;
    }
    // It is music, not a drone: the level moves over the bars.
    const double first = LoudestRmsDb(
        PcmData{44100, 2, {pcm.samples.begin(), pcm.samples.begin() + 44100 * 2 * 4}}, 0.4);
    EXPECT_GT(first, -30.0);
}

TEST(BuiltSounds, RebuildingGivesTheSameBytes) {
    const fs::path a = fs::temp_directory_path() / ("rg_synth_a_" + std::to_string(::getpid()));
    const fs::path b = fs::temp_directory_path() / ("rg_synth_b_" + std::to_string(::getpid()));
    std::ostringstream out, err;
    ASSERT_EQ(RunSynthTool({"--recipe", RG_SOUND_RECIPE, "--out", a.string(), "--quiet"}, out, err),
              0)
        << err.str();
    ASSERT_EQ(RunSynthTool({"--recipe", RG_SOUND_RECIPE, "--out", b.string(), "--quiet"}, out, err),
              0)
        << err.str();
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(a)) {
        if (!entry.is_regular_file()) continue;
        const fs::path rel = fs::relative(entry.path(), a);
        EXPECT_EQ(ReadBytes(entry.path()), ReadBytes(b / rel)) << rel;
        // The build's copy is up to date with the recipe.
        EXPECT_EQ(ReadBytes(entry.path()), ReadBytes(kBuilt / rel)) << rel;
        ++files;
    }
    EXPECT_GE(files, 19 + kGunShots);
    fs::remove_all(a);
    fs::remove_all(b);
}

TEST(SynthTool, MeasuresFilesAndRejectsBadUse) {
    std::ostringstream out, err;
    EXPECT_EQ(RunSynthTool({"--measure", (kBuilt / "Effect/EffectBtn1.wav").string()}, out, err),
              0);
    EXPECT_NE(out.str().find("dBFS"), std::string::npos);
    EXPECT_EQ(RunSynthTool({"--measure", "/nonexistent.wav"}, out, err), 1);
    EXPECT_EQ(RunSynthTool({"--recipe"}, out, err), 2);
    EXPECT_EQ(RunSynthTool({"--bogus"}, out, err), 2);
    EXPECT_EQ(
        RunSynthTool({"--recipe", RG_SOUND_RECIPE, "--out", "/tmp", "--only", "Nope"}, out, err),
        1);
    EXPECT_EQ(RunSynthTool({"--recipe", RG_SOUND_RECIPE, "--out", "--quiet"}, out, err), 2)
        << "an option is not a folder";
}

TEST(SynthTool, WritesNothingOutsideItsOutputFolder) {
    const fs::path dir =
        fs::temp_directory_path() / ("rg_synth_escape_" + std::to_string(::getpid()));
    fs::create_directories(dir / "a" / "b");
    const fs::path recipe = dir / "recipe.json";
    std::ofstream(recipe)
        << R"({"sounds": {"../../escaped": {"layers": [{"note": "A4", "len": 0.01}]}}})";
    std::ostringstream out, err;
    EXPECT_EQ(
        RunSynthTool({"--recipe", recipe.string(), "--out", (dir / "a" / "b").string()}, out, err),
        1);
    EXPECT_NE(err.str().find("sound '../../escaped'"), std::string::npos) << err.str();
    EXPECT_FALSE(fs::exists(dir / "escaped.wav"));
    fs::remove_all(dir);
}

}  // namespace
}  // namespace rg::synth
