#pragma once
// The game's one player of music and sound effects, a persistent service.
// Initial() loads every clip of "Sounds/Effect" and "Sounds/BGM" into two
// name-keyed tables and adds one looping audio source to the manager's
// object: the music is that source's own clip, every effect a one-shot on it
// (or on a source the caller names). The music and sound switches persist in
// the preferences as "IsMusicOn" (default off) and "IsSoundOn" (default on).
#include <memory>
#include <string>

#include "engine/audio/AudioClipTable.h"
#include "engine/core/Ref.h"
#include "game/core/events/OrbSingletonMono.h"

namespace rg {
class AudioClip;
class AudioSource;
}  // namespace rg

namespace rg::game {

class OrbAudioManager : public OrbSingletonMono<OrbAudioManager> {
  public:
    static constexpr const char* kMusicKey = "IsMusicOn";
    static constexpr const char* kSoundKey = "IsSoundOn";
    static constexpr const char* kEffectFolder = "Sounds/Effect";
    static constexpr const char* kBgmFolder = "Sounds/BGM";

    // Runs once; later calls do nothing.
    void Initial() override;

    bool IsMusicOn() const { return isMusicOn; }
    bool IsSoundOn() const { return isSoundOn; }
    // Flips and stores the switch; music on restarts the current music clip
    // from its beginning, off stops it.
    void OnOffMusic();
    // Flips and stores the switch; effects already sounding play on.
    void OnOffSound();

    // Plays an effect once at `volume`, over the music and other effects,
    // when sound is on.
    void PlayEffect(const std::string& effectName, float volume);
    void PlayEffect(AudioSource* targetAudio, const std::string& effectName, float volume);
    // Makes a music clip current and starts it when music is on.
    void PlayBgm(const std::string& bgmName);
    void StopBGM();
    bool isBGMPlaying() const;
    // Null when no effect has that name.
    std::shared_ptr<AudioClip> GetEffectClip(const std::string& effectName) const;

    AudioSource* source() const { return audioSource.get(); }

    bool isMusicOn = false;
    bool isSoundOn = true;
    Ref<AudioSource> audioSource;
    AudioClipTable dicEffect;
    AudioClipTable dicBGM;
    bool isInit = false;
};

}  // namespace rg::game
