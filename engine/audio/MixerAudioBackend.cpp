/*
 * Plays clips through SDL_mixer by handing it each clip as WAV bytes in memory. Open is the only
 * way to get an instance, and it settles the channel count that the range checks rely on. Effects
 * go through ChunkFor, which encodes a clip once and caches the chunk under the clip's address;
 * music keeps one encoded buffer for the current clip. Since both are keyed by address, ForgetClip
 * has to run before another clip can take a released clip's address, or the new clip would play
 * the old sound.
 */
#include "engine/audio/MixerAudioBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/MixerLibrary.h"
#include "engine/core/Log.h"

namespace rg {

namespace {

// MIX_MAX_VOLUME is 128, so 0.5 becomes 64. The clamp also matters because the mixer takes a
// negative volume as a query and would leave the setting unchanged.
int MixerVolume(float v) { return int(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

}  // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open(int channels, std::string& error) {
    const MixerLibrary* mix = MixerLibrary::Get(error);
    if (!mix) return nullptr;
    const bool hadAudio = SDL_WasInit(SDL_INIT_AUDIO) != 0;
    if (!hadAudio && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // 44.1 kHz stereo 16-bit is what every clip of the game is built at, so
    // the mixer converts nothing in the common case.
    if (mix->OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        error = SDL_GetError();
        // The subsystem is given back only if this call started it, so audio set up elsewhere
        // keeps running.
        if (!hadAudio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<MixerAudioBackend> backend(new MixerAudioBackend(*mix, channels));
    // The count the mixer grants replaces the one asked for, and channelClip_ is sized to match,
    // so a channel that passes a range check is also a valid index.
    backend->channels_ = mix->AllocateChannels(channels);
    backend->channelClip_.assign(size_t(backend->channels_), nullptr);
    return backend;
}

MixerAudioBackend::~MixerAudioBackend() {
    // Here -1 means all channels. Playback ends first, then the sounds are freed, and only then is
    // the device closed.
    mix_.HaltChannel(-1);
    mix_.HaltMusic();
    if (music_.music) mix_.FreeMusic(music_.music);
    for (auto& [clip, cached] : chunks_) mix_.FreeChunk(cached.chunk);
    mix_.CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudioBackend::ChunkFor(const AudioClip& clip) {
    auto it = chunks_.find(&clip);
    if (it != chunks_.end()) return it->second.chunk;
    // The mixer converts WAV data to its own format on load, so the buffer
    // is only needed for the duration of the call.
    const std::vector<uint8_t> wav = EncodeWav(clip.pcm());
    // The final 1 makes the mixer close the SDL_RWops itself, so there is nothing to release here.
    Mix_Chunk* chunk = mix_.LoadWAV_RW(SDL_RWFromConstMem(wav.data(), int(wav.size())), 1);
    if (!chunk) {
        log::Warn("audio: mixer rejected clip '{}': {}", clip.name(), SDL_GetError());
        // A rejected clip is not cached, so each later play encodes it and warns again.
        return nullptr;
    }
    chunks_[&clip] = CachedChunk{chunk};
    return chunk;
}

void MixerAudioBackend::PlayMusic(const AudioClip& clip, bool loop, float volume) {
    mix_.HaltMusic();
    if (music_.clip != &clip) {
        if (music_.music) mix_.FreeMusic(music_.music);
        music_ = CurrentMusic{};
        // The buffer is stored in music_ before loading because the mixer goes on reading it
        // during playback; a local vector would be gone when this method returns.
        music_.wav = EncodeWav(clip.pcm());
        music_.music =
            mix_.LoadMUS_RW(SDL_RWFromConstMem(music_.wav.data(), int(music_.wav.size())), 1);
        if (!music_.music) {
            log::Warn("audio: mixer rejected music '{}': {}", clip.name(), SDL_GetError());
            music_ = CurrentMusic{};
            return;
        }
        // Set only after a successful load, so a matching clip means the stream can be replayed
        // without encoding again.
        music_.clip = &clip;
    }
    mix_.VolumeMusic(MixerVolume(volume));
    mix_.PlayMusic(music_.music, loop ? -1 : 1);
}

void MixerAudioBackend::StopMusic() { mix_.HaltMusic(); }

void MixerAudioBackend::SetMusicVolume(float volume) { mix_.VolumeMusic(MixerVolume(volume)); }

bool MixerAudioBackend::IsMusicPlaying() const { return mix_.PlayingMusic() != 0; }

void MixerAudioBackend::PlayChannel(int channel, const AudioClip& clip, bool loop, float volume) {
    if (channel < 0 || channel >= channels_) return;
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return;
    mix_.Volume(channel, MixerVolume(volume));
    // The loop argument counts repeats after the first play, so 0 plays once, while PlayMusic
    // above counts plays and needs 1 for the same. The last -1 sets no time limit.
    if (mix_.PlayChannelTimed(channel, chunk, loop ? -1 : 0, -1) < 0) {
        log::Warn("audio: cannot play '{}' on channel {}: {}", clip.name(), channel,
                  SDL_GetError());
        return;
    }
    channelClip_[size_t(channel)] = &clip;
}

void MixerAudioBackend::StopChannel(int channel) {
    if (channel < 0 || channel >= channels_) return;
    mix_.HaltChannel(channel);
}

void MixerAudioBackend::SetChannelVolume(int channel, float volume) {
    if (channel < 0 || channel >= channels_) return;
    mix_.Volume(channel, MixerVolume(volume));
}

bool MixerAudioBackend::IsChannelPlaying(int channel) const {
    if (channel < 0 || channel >= channels_) return false;
    return mix_.Playing(channel) != 0;
}

// The pointer serves only as a key and is never read through, so the clip itself may already be
// gone.
void MixerAudioBackend::ForgetClip(const AudioClip* clip) {
    // A chunk must not be freed while a channel still reads it.
    for (int ch = 0; ch < channels_; ++ch) {
        if (channelClip_[size_t(ch)] == clip) {
            mix_.HaltChannel(ch);
            channelClip_[size_t(ch)] = nullptr;
        }
    }
    auto it = chunks_.find(clip);
    if (it != chunks_.end()) {
        mix_.FreeChunk(it->second.chunk);
        chunks_.erase(it);
    }
    if (music_.clip == clip) {
        mix_.HaltMusic();
        // Freed before music_ is reset, since the reset releases the buffer the stream reads from.
        mix_.FreeMusic(music_.music);
        music_ = CurrentMusic{};
    }
}

}  // namespace rg
