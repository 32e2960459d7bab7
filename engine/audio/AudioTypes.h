#pragma once
// Registration of the audio library's authored types and asset loaders.
//
// Components: AudioSource (clip, loop, volume, playOnAwake, priority), e.g.
//     {"type": "AudioSource", "clip": "Sounds/BGM/BGM_1", "loop": true, "volume": 0.8}
// and AudioCycle (clips, startDelay, interval, volumeScale), e.g.
//     {"type": "AudioCycle", "clips": ["Sounds/Effect/E_Coins1"], "interval": 1.5}
// Assets by resource path: AudioClip from ".wav" (PCM 8/16/24/32 bit, float)
// and ".ogg" (Vorbis); the clip's name is its file name, "Sounds/Effect/E_Coins1"
// -> "E_Coins1".
namespace rg {

class TypeRegistry;

void RegisterAudioTypes(TypeRegistry& registry);
// Adds the AudioClip loaders to Resources (idempotent).
void RegisterAudioLoaders();

}  // namespace rg
