/*
 * Loads the effect and music clips once, then plays them by name, subject to two switches kept in
 * the preferences. Initial() has to run first, since it fills the clip tables and creates the
 * source that the other calls fetch through a reference. Without a source, playback calls return
 * quietly, while the switches still flip and are stored.
 */
#include "game/core/audio/OrbAudioManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"

namespace rg::game {

void OrbAudioManager::Initial() {
    // Without this guard a repeat call would add a second audio source and reload both tables.
    if (isInit) return;
    OrbSingletonMono<OrbAudioManager>::Initial();
    isMusicOn = Prefs::GetInt(kMusicKey, 0) > 0;
    isSoundOn = Prefs::GetInt(kSoundKey, 1) > 0;
    AudioSource* source = gameObject().AddComponent<AudioSource>();
    source->playOnAwake = false;
    audioSource = source;
    dicEffect = AudioClipTable();
    dicBGM = AudioClipTable();
    dicEffect.LoadFolder(kEffectFolder);
    dicBGM.LoadFolder(kBgmFolder);
    source->loop = true;
    isInit = true;
}

void OrbAudioManager::OnOffMusic() {
    isMusicOn = !isMusicOn;
    Prefs::SetInt(kMusicKey, isMusicOn ? 1 : 0);
    AudioSource* source = audioSource.get();
    if (!source) return;
    if (isMusicOn) {
        source->Play();
    } else {
        source->Stop();
    }
}

void OrbAudioManager::OnOffSound() {
    isSoundOn = !isSoundOn;
    Prefs::SetInt(kSoundKey, isSoundOn ? 1 : 0);
}

void OrbAudioManager::PlayEffect(const std::string& effectName, float volume) {
    PlayEffect(audioSource.get(), effectName, volume);
}

void OrbAudioManager::PlayEffect(AudioSource* targetAudio, const std::string& effectName,
                                 float volume) {
    // Tested before the lookup, so a wrong effect name is logged only while sound is on.
    if (!isSoundOn || !targetAudio) return;
    auto clip = dicEffect.Find(effectName);
    if (!clip) {
        log::Warn("audio: no effect clip named '{}'", effectName);
        return;
    }
    targetAudio->PlayOneShot(clip, volume);
}

void OrbAudioManager::PlayBgm(const std::string& bgmName) {
    AudioSource* source = audioSource.get();
    if (!source) return;
    auto clip = dicBGM.Find(bgmName);
    if (!clip) {
        log::Warn("audio: no music clip named '{}'", bgmName);
        return;
    }
    // Set even while music is off, so that a later OnOffMusic() has this clip to start. An unknown
    // name returned earlier and leaves the current clip as it was.
    source->clip = std::move(clip);
    if (isMusicOn) source->Play();
}

void OrbAudioManager::StopBGM() {
    if (AudioSource* source = audioSource.get()) source->Stop();
}

bool OrbAudioManager::isBGMPlaying() const {
    const AudioSource* source = audioSource.get();
    return source && source->isPlaying();
}

std::shared_ptr<AudioClip> OrbAudioManager::GetEffectClip(const std::string& effectName) const {
    return dicEffect.Find(effectName);
}

}  // namespace rg::game
