/*
 * Supplies the table of SDL_mixer functions: the browser build fills it from linked symbols, other
 * builds look up each name in a shared library at run time. Either way Get hands out one static
 * table, so callers may keep the pointer or a reference to it.
 */
#include "engine/audio/MixerLibrary.h"

#include <SDL.h>

namespace rg {

#ifdef __EMSCRIPTEN__

const MixerLibrary* MixerLibrary::Get(std::string& /*error*/) {
    // The initialisers go by position, so their order must match the fields in the header.
    // Swapping two of the same type, such as Mix_HaltChannel and Mix_AllocateChannels, would still
    // compile.
    static const MixerLibrary linked{
        &::Mix_OpenAudio,   &::Mix_CloseAudio,  &::Mix_AllocateChannels, &::Mix_LoadWAV_RW,
        &::Mix_LoadMUS_RW,  &::Mix_FreeChunk,   &::Mix_FreeMusic,        &::Mix_PlayChannelTimed,
        &::Mix_PlayMusic,   &::Mix_HaltChannel, &::Mix_HaltMusic,        &::Mix_Volume,
        &::Mix_VolumeMusic, &::Mix_Playing,     &::Mix_PlayingMusic};
    return &linked;
}

#else

namespace {

// Fills `slot` from the library; false when it lacks the function.
template <typename Function>
bool Resolve(void* handle, const char* name, Function& slot, std::string& error) {
    // SDL returns an untyped pointer; Function is deduced from the slot, so each table field
    // supplies its own type for the cast.
    slot = reinterpret_cast<Function>(SDL_LoadFunction(handle, name));
    if (!slot) error = std::string(RG_MIXER_LIBRARY) + " has no " + name;
    return slot != nullptr;
}

}  // namespace

const MixerLibrary* MixerLibrary::Get(std::string& error) {
    static MixerLibrary m;
    if (m.OpenAudio) return &m;
    void* handle = SDL_LoadObject(RG_MIXER_LIBRARY);
    if (!handle) {
        error = SDL_GetError();
        return nullptr;
    }
    // Filled apart from the static table, so a lookup that fails halfway leaves m empty and the
    // next call starts afresh.
    MixerLibrary found;
    const bool complete = Resolve(handle, "Mix_CloseAudio", found.CloseAudio, error) &&
                          Resolve(handle, "Mix_AllocateChannels", found.AllocateChannels, error) &&
                          Resolve(handle, "Mix_LoadWAV_RW", found.LoadWAV_RW, error) &&
                          Resolve(handle, "Mix_LoadMUS_RW", found.LoadMUS_RW, error) &&
                          Resolve(handle, "Mix_FreeChunk", found.FreeChunk, error) &&
                          Resolve(handle, "Mix_FreeMusic", found.FreeMusic, error) &&
                          Resolve(handle, "Mix_PlayChannelTimed", found.PlayChannelTimed, error) &&
                          Resolve(handle, "Mix_PlayMusic", found.PlayMusic, error) &&
                          Resolve(handle, "Mix_HaltChannel", found.HaltChannel, error) &&
                          Resolve(handle, "Mix_HaltMusic", found.HaltMusic, error) &&
                          Resolve(handle, "Mix_Volume", found.Volume, error) &&
                          Resolve(handle, "Mix_VolumeMusic", found.VolumeMusic, error) &&
                          Resolve(handle, "Mix_Playing", found.Playing, error) &&
                          Resolve(handle, "Mix_PlayingMusic", found.PlayingMusic, error) &&
                          // Last: a table with OpenAudio set is a complete one.
                          Resolve(handle, "Mix_OpenAudio", found.OpenAudio, error);
    if (!complete) {
        // The pointers collected so far are dropped with the library, because they would dangle
        // once it is unloaded. The && chain stopped at the first missing function, so the error
        // names that one.
        SDL_UnloadObject(handle);
        return nullptr;
    }
    m = found;
    return &m;
}

#endif

}  // namespace rg
