// The SDL_mixer backend on SDL's dummy audio driver: a real mixer without a
// sound card, so the device path runs in CI too.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/MixerAudioBackend.h"
#include "engine/core/Log.h"
#include "tests/engine/audio/AudioTestSupport.h"

namespace rg::test {
namespace {

std::shared_ptr<AudioClip> Tone(const std::string& name, double seconds) {
    PcmData pcm;
    pcm.sampleRate = 44100;
    pcm.channels = 2;
    for (size_t i = 0; i < size_t(seconds * 44100); ++i) {
        const int16_t v = int16_t((i % 100) * 300 - 15000);
        pcm.samples.push_back(v);
        pcm.samples.push_back(v);
    }
    return std::make_shared<AudioClip>(name, std::move(pcm));
}

TEST(MixerBackend, PlaysMusicAndEffectsOnTheDummyDriver) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto audio = AudioSystem::Create(AudioSystem::Backend::Mixer);
    ASSERT_FALSE(audio->usesNullBackend()) << "the dummy driver should open";
    EXPECT_EQ(audio->backend().name(), "sdl_mixer");
    EXPECT_EQ(audio->backend().channelCount(), AudioSystem::kDefaultChannels);

    Engine engine;
    audio->Attach(engine);
    auto music = Tone("BGM_1", 2.0);
    auto effect = Tone("Effect_CarBoom", 0.5);
    const VoiceId m = audio->Play(VoiceRequest{music, 0.5f, true, true, 128});
    const VoiceId e = audio->Play(VoiceRequest{effect, 0.7f, false, false, 128});
    EXPECT_TRUE(audio->IsPlaying(m));
    EXPECT_TRUE(audio->IsPlaying(e));
    EXPECT_EQ(audio->busyChannels(), 1);
    audio->Stop(e);
    EXPECT_FALSE(audio->IsPlaying(e));
    audio->Stop(m);
    EXPECT_FALSE(audio->IsPlaying(m));

    // A released clip leaves the mixer's cache without trouble.
    audio->Play(VoiceRequest{Tone("short", 0.1), 1.0f, false, false, 128});
    audio->StopAll();
    for (int i = 0; i < 61; ++i) engine.Tick(kFrame);
    audio.reset();
    unsetenv("SDL_AUDIODRIVER");
}

// A window's game starts on the null backend, with music already playing,
// and opens the device after its first frame (through `driver`).
struct StartedOnNull {
    explicit StartedOnNull(const char* driver) {
        setenv("SDL_AUDIODRIVER", driver, 1);
        audio->Attach(engine);
        music = audio->Play(VoiceRequest{Tone("BGM_1", 2.0), 0.5f, true, true, 128});
    }
    ~StartedOnNull() {
        audio.reset();
        unsetenv("SDL_AUDIODRIVER");
    }
    Engine engine;
    std::unique_ptr<AudioSystem> audio = AudioSystem::Create(AudioSystem::Backend::Null);
    VoiceId music = 0;
};

TEST(MixerBackend, OpeningTheDeviceLaterCarriesTheMusicAndLoopsOver) {
    StartedOnNull run("dummy");
    AudioSystem& audio = *run.audio;
    const VoiceId engineHum =
        audio.Play(VoiceRequest{Tone("Effect_Engine", 0.5), 0.3f, true, false, 128});
    const VoiceId click =
        audio.Play(VoiceRequest{Tone("EffectBtn1", 0.5), 1.0f, false, false, 128});
    audio.SetVolume(engineHum, 0.6f);
    ASSERT_TRUE(audio.IsPlaying(click));

    ASSERT_TRUE(audio.OpenDevice()) << "the dummy driver should open";
    EXPECT_FALSE(audio.usesNullBackend());
    EXPECT_EQ(audio.backend().name(), "sdl_mixer");
    EXPECT_TRUE(audio.backend().IsMusicPlaying());
    EXPECT_TRUE(audio.IsPlaying(run.music));
    EXPECT_TRUE(audio.IsPlaying(engineHum));
    EXPECT_FALSE(audio.IsPlaying(click));  // a one-shot is not started again
    EXPECT_EQ(audio.busyChannels(), 1);
    // The ids still name their voices on the device.
    audio.Stop(engineHum);
    EXPECT_EQ(audio.busyChannels(), 0);
    audio.Stop(run.music);
    EXPECT_FALSE(audio.backend().IsMusicPlaying());
    EXPECT_TRUE(audio.OpenDevice()) << "a second call keeps the open device";
}

TEST(MixerBackend, WithoutADeviceOpeningLaterKeepsTheNullBackendAndItsVoices) {
    StartedOnNull run("no_such_driver");
    log::Capture capture;
    EXPECT_FALSE(run.audio->OpenDevice());
    EXPECT_TRUE(run.audio->usesNullBackend());
    EXPECT_TRUE(capture.Contains("null backend"));
    EXPECT_TRUE(run.audio->IsPlaying(run.music));
}

}  // namespace
}  // namespace rg::test
