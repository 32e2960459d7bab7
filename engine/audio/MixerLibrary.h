#pragma once
// SDL_mixer's functions, loaded when the audio device is first opened rather
// than with the executable. The library brings some fifty codec libraries of
// its own (MIDI synthesis, trackers, MP3, FLAC, Opus and what they need),
// which a run that never opens a device would otherwise map and relocate
// before main. The browser build links the mixer in and uses it directly.
#include <SDL_mixer.h>

#include <string>

namespace rg {

struct MixerLibrary {
    decltype(&::Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&::Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&::Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&::Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
    decltype(&::Mix_LoadMUS_RW) LoadMUS_RW = nullptr;
    decltype(&::Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&::Mix_FreeMusic) FreeMusic = nullptr;
    decltype(&::Mix_PlayChannelTimed) PlayChannelTimed = nullptr;
    decltype(&::Mix_PlayMusic) PlayMusic = nullptr;
    decltype(&::Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&::Mix_HaltMusic) HaltMusic = nullptr;
    decltype(&::Mix_Volume) Volume = nullptr;
    decltype(&::Mix_VolumeMusic) VolumeMusic = nullptr;
    decltype(&::Mix_Playing) Playing = nullptr;
    decltype(&::Mix_PlayingMusic) PlayingMusic = nullptr;

    // The mixer, loaded by the first call and kept for the life of the
    // process. Null, with the reason in `error`, when the library is not
    // installed or lacks one of the functions; a later call tries again.
    static const MixerLibrary* Get(std::string& error);
};

}  // namespace rg
