// The audio system's channel rule and its clocks, on the null backend.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "tests/engine/audio/AudioTestSupport.h"

namespace rg::test {
namespace {

std::string Numbered(std::string prefix, int i) {
    prefix += std::to_string(i);
    return prefix;
}

class AudioSystemTest : public ::testing::Test, protected AudioFixture {
  protected:
    VoiceId Shot(const std::shared_ptr<AudioClip>& clip, int priority = 128) {
        return audio->Play(VoiceRequest{clip, 1.0f, false, false, priority});
    }
};

TEST_F(AudioSystemTest, RapidFireNeverCutsOffAnExplosion) {
    auto boom = MakeClip("Effect_CarBoom", 1.3);
    auto shot = MakeClip("Effect_GunShot6", 0.4);  // a long tail for a fast gun
    const VoiceId explosion = Shot(boom);
    std::set<VoiceId> shots;
    for (int frame = 0; frame < 60; ++frame) {  // a shot every frame for a second
        shots.insert(Shot(shot));
        engine.Tick(kFrame);
        ASSERT_TRUE(audio->IsPlaying(explosion)) << "frame " << frame;
    }
    EXPECT_EQ(shots.count(0), 0u);  // no shot was dropped either
    EXPECT_EQ(audio->droppedCount(), 0);
    // The gun keeps to its share: its oldest copies made way for new ones.
    const auto sounding = record.Sounding();
    EXPECT_EQ(std::count(sounding.begin(), sounding.end(), "Effect_GunShot6"),
              AudioSystem::kMaxVoicesPerClip);
}

TEST_F(AudioSystemTest, FullChannelsGiveWayByPriorityThenAge) {
    std::vector<VoiceId> voices;
    for (int i = 0; i < 32; ++i)
        voices.push_back(Shot(MakeClip(Numbered("c", i), 5.0), i < 2 ? 0 : 128));
    ASSERT_EQ(audio->busyChannels(), 32);

    // As important as the rest: takes the oldest of equal priority (c2; c0 and c1 matter more).
    const VoiceId a = Shot(MakeClip("new128", 5.0), 128);
    EXPECT_NE(a, 0u);
    EXPECT_FALSE(audio->IsPlaying(voices[2]));
    EXPECT_TRUE(audio->IsPlaying(voices[0]));
    EXPECT_TRUE(audio->IsPlaying(voices[3]));

    // Less important than everything sounding: dropped, nothing stopped.
    EXPECT_EQ(Shot(MakeClip("quiet", 5.0), 200), 0u);
    EXPECT_EQ(audio->droppedCount(), 1);
    EXPECT_TRUE(audio->IsPlaying(voices[3]));

    // The most important sound may take the place of a less important one only.
    const VoiceId b = Shot(MakeClip("vital", 5.0), 0);
    EXPECT_NE(b, 0u);
    EXPECT_TRUE(audio->IsPlaying(voices[0]));
    EXPECT_TRUE(audio->IsPlaying(voices[1]));
    EXPECT_FALSE(audio->IsPlaying(voices[3]));
}

TEST_F(AudioSystemTest, LoopsAreStolenOnlyAfterOneShots) {
    auto hum = MakeClip("hum", 1.0);
    const VoiceId loop = audio->Play(VoiceRequest{hum, 1.0f, true, false, 128});
    for (int i = 0; i < 31; ++i) Shot(MakeClip(Numbered("s", i), 5.0));
    ASSERT_EQ(audio->busyChannels(), 32);
    Shot(MakeClip("late", 5.0));
    EXPECT_TRUE(audio->IsPlaying(loop));  // the older one-shot went instead
}

TEST_F(AudioSystemTest, MusicStreamServesOneLoopingSourceClip) {
    auto a = MakeClip("BGM_1", 30);
    auto b = MakeClip("Engine", 3);
    audio->Play(VoiceRequest{a, 1.0f, true, true, 128});
    audio->Play(VoiceRequest{b, 1.0f, true, true, 128});  // the stream is taken: a looping channel
    const auto plays = record.Plays();
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[0].kind, AudioRecord::Kind::PlayMusic);
    EXPECT_EQ(plays[1].kind, AudioRecord::Kind::PlayChannel);
    EXPECT_TRUE(plays[1].loop);
}

TEST_F(AudioSystemTest, RecordsGameAndRealTimeOfEachPlay) {
    auto click = MakeClip("EffectBtn1", 0.05);
    RunFor(1.0);
    Time::SetTimeScale(0.5f);
    RunFor(1.0);
    Shot(click);
    Time::SetTimeScale(0.0f);  // paused: effects still play, game time stands
    RunFor(0.5);
    Shot(click);
    const auto plays = record.Plays();
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_NEAR(plays[0].time.realTime, 2.0, 1e-3);
    EXPECT_NEAR(plays[0].time.gameTime, 1.5, 1e-3);
    EXPECT_EQ(plays[0].time.frame, 120);
    EXPECT_NEAR(plays[1].time.realTime, 2.5, 1e-3);
    EXPECT_NEAR(plays[1].time.gameTime, 1.5, 1e-3);
    // Sounds run on real time: a paused game does not hold a click forever.
    RunFor(0.1);
    EXPECT_EQ(audio->busyChannels(), 0);
}

TEST_F(AudioSystemTest, EmptyOrMissingClipsPlayNothing) {
    EXPECT_EQ(audio->Play(VoiceRequest{nullptr, 1.0f, false, false, 128}), 0u);
    EXPECT_EQ(audio->Play(VoiceRequest{MakeClip("empty", 0.0), 1.0f, false, false, 128}), 0u);
    EXPECT_TRUE(record.records().empty());
    EXPECT_FALSE(audio->IsPlaying(0));
}

TEST(NullAudioBackend, AStreamOfPlaysKeepsItsSizeAndItsFullCount) {
    // A headless run of many levels plays tens of thousands of sounds.
    NullAudioBackend backend(4);
    const auto music = MakeClip("BGM_1", 60.0);
    const auto shot = MakeClip("Effect_GunShot6", 0.1);
    backend.PlayMusic(*music, true, 1.0f);
    const size_t kept = NullAudioBackend::kRecordsKept;
    const int shots = int(5 * kept);
    for (int i = 0; i < shots; ++i) {
        backend.PlayChannel(i % 4, *shot, false, float(i));
        ASSERT_LE(backend.records().size(), 2 * kept) << "after play " << i;
    }
    // The latest requests are there in order, the first ones are gone, and
    // the summary still counts every play.
    ASSERT_GE(backend.records().size(), kept);
    EXPECT_EQ(backend.records().back().volume, float(shots - 1));
    EXPECT_EQ(backend.records().front().kind, AudioRecord::Kind::PlayChannel);
    EXPECT_EQ(backend.Summary(), "BGM_1 (music), Effect_GunShot6 x" + std::to_string(shots));
    backend.ClearRecords();
    EXPECT_TRUE(backend.records().empty());
    EXPECT_EQ(backend.Summary(), "");
}

TEST(AudioSystemCreate, WithoutADeviceFallsBackToTheNullBackendWithOneLogLine) {
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    log::Capture capture;
    auto audio = AudioSystem::Create(AudioSystem::Backend::Auto);
    ASSERT_NE(audio, nullptr);
    EXPECT_TRUE(audio->usesNullBackend());
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_TRUE(capture.Contains("null backend"));
    // And it works as a backend: plays are recorded.
    Engine engine;
    audio->Attach(engine);
    audio->Play(VoiceRequest{MakeClip("x", 0.1), 1.0f, false, false, 128});
    EXPECT_EQ(audio->nullBackend()->Plays().size(), 1u);
    audio.reset();
    unsetenv("SDL_AUDIODRIVER");
}

TEST(AudioSystemCreate, NullChoiceNeverTouchesTheDevice) {
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    log::Capture capture;
    auto audio = AudioSystem::Create(AudioSystem::Backend::Null, 16);
    EXPECT_TRUE(audio->usesNullBackend());
    EXPECT_EQ(audio->backend().channelCount(), 16);
    EXPECT_EQ(capture.lines().size(), 1u);
    unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
}  // namespace rg::test
