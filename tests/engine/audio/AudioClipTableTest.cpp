// Loading a folder of clips by resource path into the name table the game's
// audio manager keeps.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/Instantiate.h"
#include "engine/assets/Reflection.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/audio/AudioClipTable.h"
#include "engine/audio/AudioTypes.h"
#include "tests/engine/audio/AudioTestSupport.h"

namespace rg::test {
namespace {

namespace fs = std::filesystem;

// Gives each test an empty temporary folder as the only content root, with the audio loaders
// registered. Paths in the tests are relative to it.
class AudioClipTableTest : public ::testing::Test {
  protected:
    // The process id keeps test processes running side by side apart. Tests within one process
    // share the path, which is why it is emptied before and after each.
    fs::path root = fs::temp_directory_path() / ("rg_audio_clips_" + std::to_string(::getpid()));

    void SetUp() override {
        fs::remove_all(root);
        RegisterAudioLoaders();
        Resources::SetContentRoots({root});
        // The cache outlives a single test, and several tests use the same resource paths with
        // different lengths of sound. Without this a clip from an earlier test could be returned
        // in place of the new file.
        Resources::ClearCache();
    }
    void TearDown() override {
        Resources::ClearCache();
        Resources::SetContentRoots(Resources::DefaultContentRoots());
        fs::remove_all(root);
    }
    void WriteClip(const std::string& relative, double seconds) {
        PcmData pcm;
        // The length follows from the sample count: 0.5 seconds at 44100 samples a second gives
        // 22050 samples. The cast drops any fraction of a sample.
        pcm.samples.assign(size_t(seconds * pcm.sampleRate), 1000);
        WriteBytes(relative, EncodeWav(pcm));
    }
    void WriteBytes(const std::string& relative, const std::vector<uint8_t>& bytes) {
        const fs::path file = root / relative;
        fs::create_directories(file.parent_path());
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement and can be loaded straight after. Binary mode keeps the bytes unaltered on
        // every platform.
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
};

TEST_F(AudioClipTableTest, LoadsAFolderByClipNameAndALaterClipReplacesAnEarlierOne) {
    WriteClip("Sounds/Effect/EffectBtn1.wav", 0.1);
    WriteClip("Sounds/Effect/E_Coins1.wav", 0.2);
    // Sorted after "Sounds/Effect/EffectBtn1": the same name, loaded later.
    WriteClip("Sounds/Effect/Extra/EffectBtn1.wav", 0.5);
    WriteBytes("Sounds/Effect/Broken.wav", {'n', 'o', 'p', 'e'});
    WriteClip("Sounds/BGM/BGM_1.wav", 1.0);

    AudioClipTable table;
    // The result counts loaded clips, not distinct names: two of the three are called EffectBtn1,
    // so the table ends up with two names.
    EXPECT_EQ(table.LoadFolder("Sounds/Effect"), 3u);  // the broken file is skipped
    EXPECT_EQ(table.Names(), (std::vector<std::string>{"E_Coins1", "EffectBtn1"}));
    ASSERT_NE(table.Find("EffectBtn1"), nullptr);
    EXPECT_NEAR(table.Find("EffectBtn1")->length(), 0.5, 1e-6);
    // The resource path, like the 0.5 second length, shows that the clip in the Extra folder took
    // the name over.
    EXPECT_EQ(table.Find("EffectBtn1")->resourcePath(), "Sounds/Effect/Extra/EffectBtn1");
    EXPECT_EQ(table.Find("Broken"), nullptr);
    EXPECT_EQ(table.Find("effectbtn1"), nullptr);  // names are case-sensitive
    EXPECT_EQ(table.Find("BGM_1"), nullptr);       // another folder

    // Loading a second folder into the same table, then again: same clips.
    table.LoadFolder("Sounds/BGM");
    // Two names from the effects folder plus BGM_1. Loading the effects again below replaces
    // entries under the same names, so the size stays at three.
    EXPECT_EQ(table.size(), 3u);
    table.LoadFolder("Sounds/Effect");
    EXPECT_EQ(table.size(), 3u);
}

TEST_F(AudioClipTableTest, ClipsDecodedOnFirstUseMatchThoseDecodedAtOnce) {
    // Where nothing is heard the run decodes on first use: the same samples
    // come out, and a file that cannot be decoded plays as silence.
    WriteClip("Sounds/Effect/EffectBtn1.wav", 0.5);
    WriteBytes("Sounds/Effect/Broken.wav", {'n', 'o', 'p', 'e'});
    AudioClipTable eager;
    eager.LoadFolder("Sounds/Effect");
    // The eager table still holds its own clips. Emptying the cache makes the second load create
    // new ones under the changed setting, where it could otherwise get back those already decoded.
    Resources::ClearCache();
    // The setting is shared by all clips, so a guard object resets it even when a fatal assertion
    // leaves the test early.
    struct Lazy {
        Lazy() { AudioClip::SetDecodeOnFirstUse(true); }
        ~Lazy() { AudioClip::SetDecodeOnFirstUse(false); }
    } lazy;
    AudioClipTable table;
    // The broken file counts this time: its bytes are not decoded during the load, so nothing
    // reveals that they are unusable.
    EXPECT_EQ(table.LoadFolder("Sounds/Effect"), 2u);
    auto clip = table.Find("EffectBtn1");
    ASSERT_NE(clip, nullptr);
    EXPECT_NEAR(clip->length(), 0.5, 1e-6);
    EXPECT_EQ(clip->pcm().samples, eager.Find("EffectBtn1")->pcm().samples);
    EXPECT_EQ(clip->frequency(), 44100);
    auto broken = table.Find("Broken");
    ASSERT_NE(broken, nullptr);
    EXPECT_EQ(broken->samples(), 0u);
    EXPECT_EQ(broken->length(), 0.0f);
}

TEST_F(AudioClipTableTest, LoadsOneClipByResourcePath) {
    WriteClip("Sounds/Effect/Effect_CarBoom.wav", 1.25);
    // Resource paths carry no file extension, and the clip's name is the last part of the path.
    auto clip = Resources::Load<AudioClip>("Sounds/Effect/Effect_CarBoom");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), "Effect_CarBoom");
    EXPECT_NEAR(clip->length(), 1.25, 1e-6);
    EXPECT_EQ(clip->frequency(), 44100);
    // A missing clip yields null, not an exception.
    EXPECT_EQ(Resources::Load<AudioClip>("Sounds/Effect/Missing"), nullptr);
}

TEST_F(AudioClipTableTest, AnAuthoredAudioSourcePlaysItsClipFromATemplate) {
    WriteClip("Sounds/BGM/BGM_1.wav", 2.0);
    TypeRegistry registry;
    RegisterAudioTypes(registry);
    // The audio fixture is a local object here because this test's class already has a fixture for
    // the files.
    AudioFixture world;
    // The template refers to the clip by resource path, so the WAV file has to be written before
    // this call.
    auto tmpl = Template::FromText(R"({
      "name": "Music",
      "components": [{"type": "AudioSource", "clip": "Sounds/BGM/BGM_1", "loop": true,
                      "volume": 0.6, "priority": 10}]
    })",
                                   "Music.prefab.json", "Test/Music", registry);
    ASSERT_NE(tmpl, nullptr);
    world.record.ClearRecords();  // whatever checking the template did
    GameObject* obj = Instantiate(*tmpl);
    ASSERT_NE(obj, nullptr);
    auto* source = obj->GetComponent<AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->loop);
    EXPECT_EQ(source->priority, 10);
    ASSERT_NE(source->clip, nullptr);
    EXPECT_EQ(source->clip->name(), "BGM_1");
    // Play on awake: the music starts as soon as the copy is enabled.
    const auto plays = world.record.Plays();
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].kind, AudioRecord::Kind::PlayMusic);
    EXPECT_TRUE(plays[0].loop);
    EXPECT_FLOAT_EQ(plays[0].volume, 0.6f);
}

}  // namespace
}  // namespace rg::test
