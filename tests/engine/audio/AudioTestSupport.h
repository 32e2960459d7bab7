#pragma once
// Small helpers shared by the audio tests: clips of a given length and an
// engine with an audio system on the null backend.
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Engine.h"

namespace rg::test {

constexpr float kFrame = 1.0f / 60.0f;

// A silent mono 44.1 kHz clip; only its name and length matter to the system.
inline std::shared_ptr<AudioClip> MakeClip(const std::string& name, double seconds) {
    PcmData pcm;
    pcm.sampleRate = 44100;
    pcm.channels = 1;
    pcm.samples.assign(size_t(seconds * 44100), 0);
    return std::make_shared<AudioClip>(name, std::move(pcm));
}

struct AudioFixture {
    Engine engine;
    std::unique_ptr<AudioSystem> audio =
        std::make_unique<AudioSystem>(std::make_unique<NullAudioBackend>(32));
    NullAudioBackend& record = *audio->nullBackend();

    AudioFixture() { audio->Attach(engine); }
    ~AudioFixture() { audio.reset(); }  // leave the engine before it goes

    AudioSource* NewSource(const std::string& name = "Audio") {
        auto* source = CreateObject(name)->AddComponent<AudioSource>();
        return source;
    }
    void RunFor(double seconds) {
        const int frames = int(seconds / kFrame + 0.5);
        for (int i = 0; i < frames; ++i) engine.Tick(kFrame);
    }
};

}  // namespace rg::test
