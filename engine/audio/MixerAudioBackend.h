#pragma once
// The SDL_mixer output: music streams on the mixer's music path, effects on
// its channels. Clips are handed to the mixer as in-memory WAV data the first
// time they play and cached until the clip is released. The mixer library is
// loaded when the first backend opens (engine/audio/MixerLibrary.h).
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace rg {

struct MixerLibrary;

class MixerAudioBackend : public AudioBackend {
  public:
    // Loads the mixer and opens the device. Returns null and sets `error`
    // when there is none (no mixer library, no driver, no device, mixer
    // failure); SDL's audio subsystem is then left as it was.
    static std::unique_ptr<MixerAudioBackend> Open(int channels, std::string& error);
    ~MixerAudioBackend() override;

    std::string name() const override { return "sdl_mixer"; }
    int channelCount() const override { return channels_; }

    void PlayMusic(const AudioClip& clip, bool loop, float volume) override;
    void StopMusic() override;
    void SetMusicVolume(float volume) override;
    bool IsMusicPlaying() const override;

    void PlayChannel(int channel, const AudioClip& clip, bool loop, float volume) override;
    void StopChannel(int channel) override;
    void SetChannelVolume(int channel, float volume) override;
    bool IsChannelPlaying(int channel) const override;

    void ForgetClip(const AudioClip* clip) override;

  private:
    MixerAudioBackend(const MixerLibrary& mix, int channels) : mix_(mix), channels_(channels) {}
    Mix_Chunk* ChunkFor(const AudioClip& clip);

    struct CachedChunk {
        Mix_Chunk* chunk = nullptr;
    };
    struct CurrentMusic {
        Mix_Music* music = nullptr;
        std::vector<uint8_t> wav;  // the mixer streams from this buffer
        const AudioClip* clip = nullptr;
    };
    const MixerLibrary& mix_;
    int channels_ = 0;
    std::unordered_map<const AudioClip*, CachedChunk> chunks_;
    std::vector<const AudioClip*> channelClip_;  // what each channel last played
    CurrentMusic music_;
};

}  // namespace rg
