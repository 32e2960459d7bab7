#pragma once
// A component that plays sounds from its object: one clip of its own (Play,
// Stop, isPlaying; looping when `loop` is set) and any number of fire-and-
// forget one-shots (PlayOneShot) that overlap the clip and each other. The
// game's audio manager uses one source for both the background music (its
// own looping clip) and every effect (one-shots).
//
// isPlaying() reports the source's own clip only, so music can be tested
// while effects come and go. Stop() and disabling the source stop its own
// clip; one-shots already sounding play to their end.
#include <memory>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Component.h"

namespace rg {

class AudioClip;

class AudioSource : public Component {
  public:
    // Authored fields.
    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    float volume = 1;         // 0..1, also scales one-shots
    bool playOnAwake = true;  // play `clip` when the source is enabled
    int priority = 128;       // 0 most important .. 256 least (see AudioSystem)

    // Plays `clip` from its start (restarting it if it is already playing).
    void Play();
    void Stop();
    bool isPlaying() const;
    // Plays `oneShot` once at volume * volumeScale, leaving the source's own
    // clip and earlier one-shots alone.
    void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;

  private:
    VoiceId voice_ = 0;
    float sentVolume_ = -1;  // volume last given to the playing voice
};

}  // namespace rg
