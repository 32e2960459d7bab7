/*
 * Drives OrbAudioManager against real WAV files in a temporary folder and reads the outcome from
 * the null backend's list of play records. The fixture writes the clips, points Resources at them,
 * attaches the audio system to an engine and loads an empty scene; Manager() then initialises the
 * singleton. Tests set any stored switch before calling Manager(), request sounds, tick the
 * engine, and compare the recorded clips by kind. Preferences live in memory, so the music and
 * sound switches can be checked as stored values too.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTypes.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/WavCodec.h"
#include "engine/core/Engine.h"
#include "engine/prefs/Prefs.h"
#include "game/core/audio/OrbAudioManager.h"
#include "game/core/config/GameConfig.h"
#include "game/services/GameState.h"

namespace rg::game {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
using Kind = AudioRecord::Kind;

// A content folder with a few effect clips and two music clips, an engine
// with the null audio backend and an in-memory preferences store.
struct OrbAudioManagerTest : ::testing::Test {
    // The process id keeps test programs that run at the same time out of each other's folders.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("orbaudio_" + std::to_string(::getpid()));
    Engine engine;
    // Declared after the engine and before record: members are built in this order and destroyed
    // in reverse, so audio goes before the engine it was attached to.
    std::unique_ptr<AudioSystem> audio =
        std::make_unique<AudioSystem>(std::make_unique<NullAudioBackend>(32));
    // Refers to the backend reached through audio, so it must stay declared below it and is valid
    // only as long as audio lives.
    NullAudioBackend& record = *audio->nullBackend();

    static void WriteClip(const std::filesystem::path& file, double seconds) {
        std::filesystem::create_directories(file.parent_path());
        PcmData pcm;
        // Silence is enough, since the tests look at clip names, volumes and play state; only the
        // length matters, as seconds times the default sample rate.
        pcm.samples.assign(size_t(seconds * pcm.sampleRate), 0);
        const auto bytes = EncodeWav(pcm);
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before anything tries to load it.
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    void SetUp() override {
        ResetGameState();
        Prefs::Use(PrefsStore::OpenInMemory());
        WriteClip(dir / "Sounds/Effect/EffectBtn1.wav", 0.2);
        WriteClip(dir / "Sounds/Effect/Effect_CarBoom.wav", 0.5);
        WriteClip(dir / "Sounds/Effect/Guns/Shot_Gun1.wav", 0.1);
        WriteClip(dir / "Sounds/BGM/BGM_1.wav", 3.0);
        WriteClip(dir / "Sounds/BGM/BGM_2.wav", 3.0);
        Resources::SetContentRoots({dir});
        // Tests in one process share the folder name, so a clip cached by an earlier test could
        // otherwise stand in for the file just written.
        Resources::ClearCache();
        RegisterAudioLoaders();
        audio->Attach(engine);
        engine.scenes().Register(0, "main", nullptr);
        engine.scenes().LoadSceneNow(0);
    }
    void TearDown() override {
        ResetGameState();
        std::filesystem::remove_all(dir);
    }
    // Switches in Prefs have to be set before the first call, because the tests expect
    // initialisation to pick them up. Calling it again is harmless, as the test on initialising
    // twice shows.
    OrbAudioManager& Manager() {
        OrbAudioManager* m = OrbAudioManager::Instance();
        m->Initial();
        return *m;
    }
    // Keeps the order in which the backend recorded the plays, so callers can compare against an
    // ordered list of clip names.
    std::vector<std::string> Played(Kind kind) const {
        std::vector<std::string> out;
        for (const auto& r : record.records()) {
            if (r.kind == kind) out.push_back(r.clip);
        }
        return out;
    }
};

TEST_F(OrbAudioManagerTest, FirstStartHasMusicOffAndEffectsOn) {
    OrbAudioManager& m = Manager();
    EXPECT_EQ(m.gameObject().name(), "OrbAudioManager");
    EXPECT_FALSE(m.IsMusicOn());
    EXPECT_TRUE(m.IsSoundOn());
    m.PlayBgm(GameConfig::BGM);
    engine.Tick(kFrame);
    EXPECT_FALSE(m.isBGMPlaying()) << "the clip is set but nothing is heard";
    EXPECT_TRUE(Played(Kind::PlayMusic).empty());

    m.OnOffMusic();
    engine.Tick(kFrame);
    EXPECT_TRUE(m.isBGMPlaying());
    EXPECT_EQ(Played(Kind::PlayMusic), (std::vector<std::string>{"BGM_1"}));
    // The fallback of -1 tells a missing key apart from a stored 0.
    EXPECT_EQ(Prefs::GetInt("IsMusicOn", -1), 1);
    EXPECT_TRUE(m.source()->loop);
}

TEST_F(OrbAudioManagerTest, StoredSwitchesAreRead) {
    Prefs::SetInt("IsMusicOn", 1);
    Prefs::SetInt("IsSoundOn", 0);
    OrbAudioManager& m = Manager();
    EXPECT_TRUE(m.IsMusicOn());
    EXPECT_FALSE(m.IsSoundOn());
    m.PlayBgm("BGM_2");
    m.PlayEffect(GameConfig::EffectBtn, 1);
    engine.Tick(kFrame);
    EXPECT_EQ(Played(Kind::PlayMusic), (std::vector<std::string>{"BGM_2"}));
    EXPECT_TRUE(Played(Kind::PlayChannel).empty()) << "sound is off";
}

TEST_F(OrbAudioManagerTest, EffectsPlayAtTheirVolumeOverTheMusicEvenWithMusicOff) {
    OrbAudioManager& m = Manager();
    m.PlayEffect(GameConfig::Effect_CarBoom, 0.7f);
    m.PlayEffect(GameConfig::EffectBtn, 1.0f);
    m.PlayEffect("Shot_Gun1", 0.3f);   // found in a subfolder
    m.PlayEffect("NoSuchClip", 1.0f);  // plays nothing
    m.PlayEffect("EffectBtn", 1.0f);   // names are exact: the clip is "EffectBtn1"
    engine.Tick(kFrame);
    std::vector<std::pair<std::string, float>> plays;
    // Walks the records directly instead of using Played(), because the volume is needed along
    // with the name.
    for (const auto& r : record.records()) {
        if (r.kind == Kind::PlayChannel) plays.emplace_back(r.clip, r.volume);
    }
    // Five requests, three plays: the unknown name and the inexact one leave no record. Asserted
    // because the checks below index the list.
    ASSERT_EQ(plays.size(), 3u);
    EXPECT_EQ(plays[0].first, "Effect_CarBoom");
    EXPECT_NEAR(plays[0].second, 0.7f, 1e-5f);
    EXPECT_EQ(plays[1].first, "EffectBtn1");
    EXPECT_EQ(plays[2].first, "Shot_Gun1");
    EXPECT_NEAR(plays[2].second, 0.3f, 1e-5f);
    EXPECT_NE(m.GetEffectClip("Effect_CarBoom"), nullptr);
    EXPECT_EQ(m.GetEffectClip("BGM_1"), nullptr) << "music is not an effect";
}

TEST_F(OrbAudioManagerTest, EffectsOnAnotherSourceAndTheSoundSwitch) {
    OrbAudioManager& m = Manager();
    auto* gunSource = CreateObject("Gun")->AddComponent<AudioSource>();
    m.PlayEffect(gunSource, "Shot_Gun1", 1.0f);
    m.OnOffSound();
    EXPECT_EQ(Prefs::GetInt("IsSoundOn", -1), 0);
    m.PlayEffect(gunSource, "Shot_Gun1", 1.0f);
    m.PlayEffect(GameConfig::EffectBtn, 1.0f);
    engine.Tick(kFrame);
    // Only the request made before the switch went off is recorded; the later two, one on the
    // gun's source and one on the manager's own, are both silenced.
    EXPECT_EQ(Played(Kind::PlayChannel), (std::vector<std::string>{"Shot_Gun1"}));
    m.OnOffSound();
    EXPECT_TRUE(m.IsSoundOn());
    EXPECT_EQ(Prefs::GetInt("IsSoundOn", -1), 1);
}

TEST_F(OrbAudioManagerTest, MusicOffAndOnRestartsTheCurrentClipFromItsStart) {
    Prefs::SetInt("IsMusicOn", 1);
    OrbAudioManager& m = Manager();
    m.PlayBgm(GameConfig::BGM);
    // Thirty frames of 1/60 s are half a second, well inside the 3 s clip, so a second play record
    // below can't come from the clip running out.
    for (int i = 0; i < 30; ++i) engine.Tick(kFrame);
    m.OnOffMusic();
    engine.Tick(kFrame);
    EXPECT_FALSE(m.isBGMPlaying());
    EXPECT_EQ(Prefs::GetInt("IsMusicOn", -1), 0);
    m.OnOffMusic();
    engine.Tick(kFrame);
    EXPECT_TRUE(m.isBGMPlaying());
    // Two entries mean the backend was asked to play afresh; a mere resume would leave one.
    EXPECT_EQ(Played(Kind::PlayMusic), (std::vector<std::string>{"BGM_1", "BGM_1"}));
    m.StopBGM();
    engine.Tick(kFrame);
    EXPECT_FALSE(m.isBGMPlaying());
    m.PlayBgm("NoSuchMusic");  // plays nothing, keeps the clip
    EXPECT_EQ(m.source()->clip->name(), "BGM_1");
}

TEST_F(OrbAudioManagerTest, InitialisingTwiceLoadsOnceAndAddsOneSource) {
    OrbAudioManager& m = Manager();
    // The three effects include the one in the Guns subfolder, and the music clips are counted in
    // their own dictionary.
    EXPECT_EQ(m.dicEffect.size(), 3u);
    EXPECT_EQ(m.dicBGM.size(), 2u);
    // Written after the first initialisation: a second folder scan would find it and raise the
    // count to four.
    WriteClip(dir / "Sounds/Effect/Late.wav", 0.1);
    m.Initial();
    EXPECT_EQ(m.dicEffect.size(), 3u);
    EXPECT_EQ(m.gameObject().GetComponents<AudioSource>().size(), 1u);
}

TEST_F(OrbAudioManagerTest, NothingBeforeInitialisation) {
    // Takes the instance directly, since Manager() would initialise it.
    OrbAudioManager* m = OrbAudioManager::Instance();
    m->PlayEffect(GameConfig::EffectBtn, 1);
    m->PlayBgm(GameConfig::BGM);
    m->StopBGM();
    EXPECT_FALSE(m->isBGMPlaying());
    engine.Tick(kFrame);
    EXPECT_TRUE(record.records().empty());
}

}  // namespace
}  // namespace rg::game
