/*
 * Plays sounds through the current engine's AudioSystem and remembers only the voice id of its own
 * clip, 0 meaning none. Play replaces that voice, Stop ends it, and LateUpdate passes volume
 * changes on to it. One-shots leave no id behind, so nothing here can stop or adjust them later.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"

namespace rg {

void AudioSource::Play() {
    AudioSystem* system = AudioSystem::Current();
    if (!system) return;
    if (voice_) system->Stop(voice_);
    voice_ = 0;
    if (!clip) return;
    sentVolume_ = std::clamp(volume, 0.0f, 1.0f);
    // The `true` asks for the music stream, which the system grants only to a looping clip while
    // the stream is free. A dropped sound returns 0, which reads as not playing.
    voice_ = system->Play(VoiceRequest{clip, sentVolume_, loop, true, priority});
}

void AudioSource::Stop() {
    if (AudioSystem* system = AudioSystem::Current(); system && voice_) system->Stop(voice_);
    voice_ = 0;
}

bool AudioSource::isPlaying() const {
    AudioSystem* system = AudioSystem::Current();
    return system && voice_ && system->IsPlaying(voice_);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
    if (!oneShot) return;
    AudioSystem* system = AudioSystem::Current();
    if (!system) return;
    // The product may exceed 1 here; AudioSystem::Play clamps it, so volume 0.5 with scale 3 plays
    // at 1.
    system->Play(VoiceRequest{oneShot, std::clamp(volume, 0.0f, 1.0f) * std::max(0.0f, volumeScale),
                              false, false, priority});
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

void AudioSource::LateUpdate() {
    // Volume is a plain field; pass changes on to the sounding clip.
    if (!voice_) return;
    const float v = std::clamp(volume, 0.0f, 1.0f);
    if (v == sentVolume_) return;
    sentVolume_ = v;
    if (AudioSystem* system = AudioSystem::Current()) system->SetVolume(voice_, v);
}

}  // namespace rg
