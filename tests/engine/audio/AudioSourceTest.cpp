// The audio source as the game's audio manager uses it: one looping music
// clip plus overlapping one-shot effects, observed through the null
// backend's record.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/AudioCycle.h"
#include "tests/engine/audio/AudioTestSupport.h"

namespace rg::test {
namespace {

using Kind = AudioRecord::Kind;

// Joins the test class with the shared audio fixture. The clip lengths matter, because tests step
// the clock to points before and after the ends of the 0.06 and 1.3 second effects.
class AudioSourceTest : public ::testing::Test, protected AudioFixture {
  protected:
    std::shared_ptr<AudioClip> bgm = MakeClip("BGM_1", 34.0);
    std::shared_ptr<AudioClip> boom = MakeClip("Effect_CarBoom", 1.3);
    std::shared_ptr<AudioClip> click = MakeClip("EffectBtn1", 0.06);

    // The list of sounding clips has one entry for each playing sound, so a clip played twice at
    // once appears twice.
    static int CountOf(const std::vector<std::string>& names, const std::string& name) {
        return int(std::count(names.begin(), names.end(), name));
    }
};

TEST_F(AudioSourceTest, OneShotsOverlapTheLoopingMusicAndEachOther) {
    AudioSource* source = NewSource();
    source->clip = bgm;
    source->loop = true;
    source->Play();
    engine.Tick(kFrame);
    source->PlayOneShot(boom, 0.7f);
    source->PlayOneShot(click, 1.0f);
    source->PlayOneShot(click, 1.0f);  // a second click while the first still sounds

    const auto plays = record.Plays();
    // One record each for the music, the explosion and the two clicks, in the order they were
    // started.
    ASSERT_EQ(plays.size(), 4u);
    EXPECT_EQ(plays[0].kind, Kind::PlayMusic);
    EXPECT_EQ(plays[0].clip, "BGM_1");
    for (int i = 1; i < 4; ++i) EXPECT_EQ(plays[size_t(i)].kind, Kind::PlayChannel);
    // Each one-shot has its own channel: nothing was cut off.
    EXPECT_NE(plays[1].channel, plays[2].channel);
    EXPECT_NE(plays[2].channel, plays[3].channel);
    EXPECT_NE(plays[1].channel, plays[3].channel);
    auto sounding = record.Sounding();
    EXPECT_EQ(CountOf(sounding, "BGM_1"), 1);
    EXPECT_EQ(CountOf(sounding, "Effect_CarBoom"), 1);
    EXPECT_EQ(CountOf(sounding, "EffectBtn1"), 2);
    EXPECT_TRUE(source->isPlaying());

    // 0.2 seconds lies between the click's 0.06 and the explosion's 1.3; the further 1.5 seconds
    // bring the total to 1.7, past the end of both.
    RunFor(0.2);  // the clicks are over, the explosion and the music go on
    sounding = record.Sounding();
    EXPECT_EQ(CountOf(sounding, "EffectBtn1"), 0);
    EXPECT_EQ(CountOf(sounding, "Effect_CarBoom"), 1);
    RunFor(1.5);
    EXPECT_EQ(record.Sounding(), std::vector<std::string>{"BGM_1"});
    EXPECT_TRUE(source->isPlaying());
    // Music does not count as a busy channel: it is still sounding here, yet the number is zero.
    EXPECT_EQ(audio->busyChannels(), 0);
}

TEST_F(AudioSourceTest, IsPlayingReportsTheSourcesOwnClipNotItsOneShots) {
    AudioSource* source = NewSource();
    source->PlayOneShot(boom, 1.0f);
    EXPECT_FALSE(source->isPlaying());  // the garage would start the music now
    source->clip = bgm;
    source->loop = true;
    source->Play();
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, VolumeScaleReachesTheBackend) {
    struct Case {
        float sourceVolume, scale, expected;
    };
    // The expected volume is the product of the two, held between 0 and 1: 0.5 x 0.3 gives 0.15, 1
    // x 2 is cut to 1 and 1 x -1 is raised to 0.
    const Case cases[] = {
        {1.0f, 1.0f, 1.0f},  {1.0f, 0.3f, 0.3f}, {1.0f, 0.7f, 0.7f}, {0.5f, 0.3f, 0.15f},
        {0.0f, 1.0f, 0.0f},  {1.0f, 2.0f, 1.0f},  // the output cannot exceed full scale
        {1.0f, -1.0f, 0.0f},
    };
    AudioSource* source = NewSource();
    for (const Case& c : cases) {
        // Each case starts with an empty record, so exactly one play is expected. A silent one is
        // still recorded.
        record.ClearRecords();
        source->volume = c.sourceVolume;
        source->PlayOneShot(click, c.scale);
        const auto plays = record.Plays();
        ASSERT_EQ(plays.size(), 1u) << c.sourceVolume << " x " << c.scale;
        EXPECT_NEAR(plays[0].volume, c.expected, 1e-6) << c.sourceVolume << " x " << c.scale;
    }
}

TEST_F(AudioSourceTest, ChangingTheVolumeFieldReachesThePlayingClip) {
    AudioSource* source = NewSource();
    source->clip = bgm;
    source->loop = true;
    source->Play();
    engine.Tick(kFrame);
    // Volume is a plain field, so assigning it notifies nobody; the new value goes to the backend
    // during the next tick.
    source->volume = 0.25f;
    engine.Tick(kFrame);
    const auto& records = record.records();
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.back().kind, Kind::MusicVolume);
    EXPECT_FLOAT_EQ(records.back().volume, 0.25f);
    engine.Tick(kFrame);  // unchanged: nothing more is sent
    EXPECT_EQ(record.records().back().kind, Kind::MusicVolume);
    EXPECT_EQ(record.records().size(), records.size());
}

TEST_F(AudioSourceTest, LoopFlagDecidesWhetherTheClipEnds) {
    AudioSource* looping = NewSource("looping");
    looping->clip = bgm;
    looping->loop = true;
    looping->Play();
    AudioSource* once = NewSource("once");
    once->clip = boom;
    once->loop = false;
    once->Play();

    const auto plays = record.Plays();
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_TRUE(plays[0].loop);
    EXPECT_FALSE(plays[1].loop);
    EXPECT_EQ(plays[1].kind, Kind::PlayChannel);  // a clip played once is an effect

    // The explosion lasts 1.3 seconds, so it is checked at 1.0, while it sounds, and at 1.5, when
    // it has ended.
    RunFor(1.0);
    EXPECT_TRUE(once->isPlaying());
    RunFor(0.5);
    EXPECT_FALSE(once->isPlaying());
    // The clock reaches 61.5 seconds, while a single pass of the music takes 34.
    RunFor(60.0);  // far past the end of the music clip
    EXPECT_TRUE(looping->isPlaying());
}

TEST_F(AudioSourceTest, PlayRestartsAndStopEndsOnlyTheOwnClip) {
    AudioSource* source = NewSource();
    source->clip = bgm;
    source->loop = true;
    source->Play();
    source->Play();  // restart from the beginning, still one music stream
    const auto plays = record.Plays();
    // A repeated Play is sent to the backend again, not ignored because the clip is already
    // playing.
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[1].kind, Kind::PlayMusic);

    source->PlayOneShot(boom, 1.0f);
    // Stop acts on the source's own clip; the one-shot it started runs on by itself.
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(record.Sounding(), std::vector<std::string>{"Effect_CarBoom"});
}

TEST_F(AudioSourceTest, DisablingOrDestroyingTheSourceSilencesItsLoop) {
    AudioSource* a = NewSource("a");
    a->clip = bgm;
    a->loop = true;
    a->Play();
    AudioSource* b = NewSource("b");
    b->clip = MakeClip("Engine_Hum", 2.0);
    b->loop = true;
    b->Play();
    ASSERT_EQ(record.Sounding().size(), 2u);

    // Deactivating takes effect at once, with no tick before the check. Destroying below is
    // followed by a tick before the silence is checked.
    a->gameObject().SetActive(false);
    EXPECT_EQ(record.Sounding(), std::vector<std::string>{"Engine_Hum"});
    Destroy(&b->gameObject());
    engine.Tick(kFrame);
    EXPECT_TRUE(record.Sounding().empty());
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysTheClipWhenEnabled) {
    GameObject* obj = CreateObject("ambience");
    // The object is inactive while the source is added and set up. Otherwise the source would be
    // enabled before it had a clip, and there would be nothing to start.
    obj->SetActive(false);
    auto* source = obj->AddComponent<AudioSource>();
    source->clip = bgm;
    source->loop = true;
    EXPECT_TRUE(record.Plays().empty());
    // Play is not called anywhere in this test; activating the object is what starts the clip, and
    // it does so without a tick.
    obj->SetActive(true);
    ASSERT_EQ(record.Plays().size(), 1u);
    EXPECT_EQ(record.Plays()[0].clip, "BGM_1");
}

TEST_F(AudioSourceTest, WithoutAnAudioSystemNothingHappens) {
    AudioSource* source = NewSource();
    // The audio system goes away while the source still exists, so the calls below run on a source
    // that was created with one.
    audio.reset();
    source->clip = bgm;
    source->Play();
    source->PlayOneShot(click, 1.0f);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, AudioCyclePlaysItsClipsInTurnAtTheInterval) {
    GameObject* obj = CreateObject("showcase");
    // Kept inactive until the clips and times are set, so that the cycle starts with these values
    // and not with its defaults.
    obj->SetActive(false);
    auto* cycle = obj->AddComponent<AudioCycle>();
    cycle->clips = {click, boom};
    cycle->startDelay = 0.5f;
    cycle->interval = 1.0f;
    cycle->volumeScale = 0.5f;
    obj->SetActive(true);
    // The run ends 0.1 seconds after the fourth play and well before a fifth at 4.5. With two
    // clips the third play wraps round to the first clip.
    RunFor(3.6);
    const auto plays = record.Plays();
    ASSERT_EQ(plays.size(), 4u);  // at 0.5, 1.5, 2.5 and 3.5 s
    const char* expected[] = {"EffectBtn1", "Effect_CarBoom", "EffectBtn1", "Effect_CarBoom"};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(plays[i].clip, expected[i]) << i;
        // Time advances in frames, so a play may fall slightly off its exact moment; the tolerance
        // allows for that.
        EXPECT_NEAR(plays[i].time.gameTime, 0.5 + double(i), 0.02) << i;
        EXPECT_FLOAT_EQ(plays[i].volume, 0.5f) << i;
    }
    obj->SetActive(false);  // stops the cycle
    // Had the cycle gone on, these two seconds would have covered the plays due at 4.5 and 5.5.
    RunFor(2.0);
    EXPECT_EQ(record.Plays().size(), 4u);
}

}  // namespace
}  // namespace rg::test
