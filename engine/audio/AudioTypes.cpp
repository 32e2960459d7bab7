/*
 * Binds the audio components' fields to the names used in authored data, and teaches Resources to
 * turn .wav and .ogg files into AudioClip objects.
 */
#include "engine/audio/AudioTypes.h"

#include <stdexcept>

#include "engine/assets/Reflection.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioCycle.h"
#include "engine/audio/AudioSource.h"

namespace rg {

void RegisterAudioTypes(TypeRegistry& reg) {
    RegisterComponent<AudioSource>(reg, "AudioSource")
        .Field("clip", &AudioSource::clip)
        .Field("loop", &AudioSource::loop)
        .Field("volume", &AudioSource::volume)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("priority", &AudioSource::priority);
    RegisterComponent<AudioCycle>(reg, "AudioCycle")
        .Field("clips", &AudioCycle::clips)
        .Field("startDelay", &AudioCycle::startDelay)
        .Field("interval", &AudioCycle::interval)
        .Field("volumeScale", &AudioCycle::volumeScale);
}

void RegisterAudioLoaders() {
    auto load = [](const Resources::LoadRequest& r) {
        std::string error;
        auto clip = AudioClip::LoadFile(r.file.string(), &error);
        // LoadFile reports failure as a null clip plus a text. Throwing here means the loader
        // never returns a null clip, and SetResourcePath below can rely on having one.
        if (!clip) throw std::runtime_error(error);
        clip->SetResourcePath(r.resourcePath);
        return clip;
    };
    // One lambda serves both extensions, so telling WAV from Vorbis is left to LoadFile.
    Resources::RegisterLoader<AudioClip>(".wav", load);
    Resources::RegisterLoader<AudioClip>(".ogg", load);
}

}  // namespace rg
