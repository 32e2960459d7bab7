#pragma once
// What the audio system needs of an output: one music stream and a fixed set
// of effect channels. The system decides which channel a sound gets; a
// backend only plays, stops and reports. Two backends exist: SDL_mixer (the
// speakers) and the null backend (no device; records what was asked).
#include <string>

namespace rg {

class AudioClip;

// When an operation happens, in the engine's clocks.
struct AudioTime {
    double gameTime = 0;  // scaled game seconds
    double realTime = 0;  // unscaled seconds
    int frame = 0;
};

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;

    virtual std::string name() const = 0;
    virtual int channelCount() const = 0;

    // The system calls this before every batch of requests so that backends
    // that keep their own clock (the null one) stay in step with the engine.
    virtual void Advance(const AudioTime& /*now*/) {}

    // Music: one stream, looping or once. Volumes are 0..1.
    virtual void PlayMusic(const AudioClip& clip, bool loop, float volume) = 0;
    virtual void StopMusic() = 0;
    virtual void SetMusicVolume(float volume) = 0;
    virtual bool IsMusicPlaying() const = 0;

    // Effects: channel in [0, channelCount()).
    virtual void PlayChannel(int channel, const AudioClip& clip, bool loop, float volume) = 0;
    virtual void StopChannel(int channel) = 0;
    virtual void SetChannelVolume(int channel, float volume) = 0;
    virtual bool IsChannelPlaying(int channel) const = 0;

    // A clip that played here has been released (or is about to be): drop
    // anything cached under its address. The pointer is only a key and is
    // never dereferenced.
    virtual void ForgetClip(const AudioClip* /*clip*/) {}
};

}  // namespace rg
