#pragma once
// The engine's audio: owns the output backend and decides where each sound
// plays. A source's own looping clip (background music) takes the backend's
// music stream; every other sound gets one of the effect channels (32 by
// default).
//
// Channel rule, so that rapid fire never cuts off an explosion:
//  1. one clip may sound on at most kMaxVoicesPerClip channels at once; a
//     further copy replaces the oldest copy of the same clip;
//  2. otherwise a free channel is used;
//  3. otherwise the sound takes the channel of a voice that matters no more
//     than it does (priority number >= its own; 0 is the most important):
//     one-shots before loops, the least important first, the oldest first;
//  4. otherwise the new sound is dropped (counted in droppedCount()).
//
// Without an audio device the null backend is used, chosen with one log line;
// it records every request for tests and headless runs. A system may start
// on the null backend and open the device later (a window's game does so
// once its first frame is on screen, so that frame never waits for the
// mixer to load and the device to open).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Engine.h"

namespace rg {

class AudioClip;
class NullAudioBackend;

using VoiceId = uint64_t;  // 0 names no voice

struct VoiceRequest {
    std::shared_ptr<AudioClip> clip;
    float volume = 1;  // 0..1 after the source's volume and scale are applied
    bool loop = false;
    bool music = false;  // a source's own clip: may take the music stream when looping
    int priority = 128;  // 0 most important .. 256 least
};

class AudioSystem : public EngineSystem {
  public:
    enum class Backend { Auto, Null, Mixer };
    static constexpr int kDefaultChannels = 32;
    static constexpr int kMaxVoicesPerClip = 8;

    explicit AudioSystem(std::unique_ptr<AudioBackend> backend);
    // Auto opens the device and falls back to the null backend when that
    // fails; Mixer does the same but says so as a warning. Never fails.
    static std::unique_ptr<AudioSystem> Create(Backend choice = Backend::Auto,
                                               int channels = kDefaultChannels);
    // Moves a system that runs on the null backend onto the device, as
    // Create would have opened it (Auto or Mixer). The music and the looping
    // sounds playing now go on from their start on the device, under the
    // same voice ids; one-shots already under way are not heard. Returns
    // whether the device is in use; without one the null backend stays.
    bool OpenDevice(Backend choice = Backend::Auto);
    // Leaves the engine it was attached to; destroy it before that engine.
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // Takes part in `engine`'s frames (and is found by its sources).
    void Attach(Engine& engine);
    // The system of the current engine, or null when there is none.
    static AudioSystem* Current();

    VoiceId Play(const VoiceRequest& request);
    void Stop(VoiceId voice);
    bool IsPlaying(VoiceId voice) const;
    void SetVolume(VoiceId voice, float volume);
    void StopAll();

    AudioBackend& backend() { return *backend_; }
    // The null backend's record, when that is the backend in use.
    NullAudioBackend* nullBackend();
    bool usesNullBackend() const { return isNull_; }
    int droppedCount() const { return dropped_; }
    // Voices sounding now on effect channels (music not counted).
    int busyChannels() const;

    // Once per frame: finished voices free their channels, released clips
    // leave the backend's cache.
    void Render() override;
    void OnEngineDestroyed() override { engine_ = nullptr; }

  private:
    struct Voice {
        VoiceId id = 0;
        std::shared_ptr<AudioClip> clip;
        int priority = 128;
        bool loop = false;
        float volume = 1;
        uint64_t order = 0;  // start order, for "oldest first"
    };
    AudioTime Now() const;
    void Sync() const;
    void Reap();
    int PickChannel(const VoiceRequest& request);
    void Track(const std::shared_ptr<AudioClip>& clip);
    void PruneClips();
    void UseBackend(std::unique_ptr<AudioBackend> next);

    std::unique_ptr<AudioBackend> backend_;
    bool isNull_ = false;
    std::optional<Voice> music_;
    std::vector<std::optional<Voice>> channels_;
    std::unordered_map<const AudioClip*, std::weak_ptr<AudioClip>> known_;
    VoiceId nextId_ = 1;
    uint64_t nextOrder_ = 1;
    int dropped_ = 0;
    Engine* engine_ = nullptr;  // cleared when the engine goes first
};

}  // namespace rg
