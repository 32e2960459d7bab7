#pragma once
// A sound asset: decoded 16-bit PCM with its rate and channel count. Clips
// are shared (std::shared_ptr); sources and playing voices keep them alive.
// WAV and OGG files are decoded once when loaded, so playback never waits on
// a decoder and tests can read the samples; where nothing is heard (the null
// audio backend) reading and decoding the file wait until a clip's samples or
// length are first asked for, which most clips of a run never are.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/WavCodec.h"

namespace rg {

class AudioClip {
  public:
    AudioClip(std::string name, PcmData pcm) : name_(std::move(name)), pcm_(std::move(pcm)) {}

    // Process-wide: whether LoadFile only checks that the file opens and
    // reads and decodes it on first use instead of at once. A clip that then
    // fails to read or decode logs why and plays as silence of no length.
    static void SetDecodeOnFirstUse(bool lazy);
    static bool decodesOnFirstUse();

    // Loads a .wav or .ogg file. The clip's name is the file name without
    // its folder and extension ("Sounds/Effect/EffectBtn1.wav" ->
    // "EffectBtn1"). Returns null when the file is missing or cannot be
    // decoded, and puts the reason in *error, or in the log without one.
    static std::shared_ptr<AudioClip> LoadFile(const std::string& filePath,
                                               std::string* error = nullptr);
    // Decodes bytes already in memory; `extension` is ".wav" or ".ogg".
    static std::shared_ptr<AudioClip> Decode(std::string name, const std::vector<uint8_t>& bytes,
                                             const std::string& extension, std::string& error);

    const std::string& name() const { return name_; }
    // The resource path the clip was loaded under, when known.
    const std::string& resourcePath() const { return resourcePath_; }
    void SetResourcePath(std::string path) { resourcePath_ = std::move(path); }

    int frequency() const { return pcm().sampleRate; }
    int channels() const { return pcm().channels; }
    size_t samples() const { return pcm().frames(); }  // frames, as engines count them
    float length() const { return float(pcm().seconds()); }
    const PcmData& pcm() const {
        if (!pendingFile_.empty()) DecodeNow();
        return pcm_;
    }

  private:
    void DecodeNow() const;

    std::string name_;
    std::string resourcePath_;
    mutable PcmData pcm_;
    // The file and its extension while decoding waits for first use.
    mutable std::string pendingFile_;
    std::string extension_;
};

}  // namespace rg
