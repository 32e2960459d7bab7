/*
 * Turns .wav and .ogg bytes into PCM, either when a clip is loaded or when its samples are first
 * asked for. A process-wide flag, read by LoadFile, picks between the two: the lazy route only
 * checks that the file opens and leaves its path pending in the clip. The first pcm() call then
 * runs DecodeNow, which fills the samples and clears the path. Both routes end in DecodeBytes,
 * which chooses the decoder by lower-case extension.
 */
#include "engine/audio/AudioClip.h"

// libstb already holds the decoder; take only its declarations.
#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"

namespace rg {

namespace {

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

bool DecodeOgg(const std::vector<uint8_t>& bytes, PcmData& out, std::string& error) {
    int channels = 0, rate = 0;
    short* data = nullptr;
    const int frames =
        stb_vorbis_decode_memory(bytes.data(), int(bytes.size()), &channels, &rate, &data);
    if (frames < 0 || !data) {
        error = "not a readable Ogg Vorbis stream";
        return false;
    }
    out.sampleRate = rate;
    out.channels = channels;
    // The decoder counts frames per channel and interleaves the samples, so 100 stereo frames give
    // 200 values.
    out.samples.assign(data, data + size_t(frames) * size_t(channels));
    // stb_vorbis allocates this buffer with malloc and leaves it to the caller to release.
    std::free(data);
    return true;
}

// The whole file in one read: a byte-by-byte stream copy costs more than
// decoding. False when it does not open or read.
bool ReadFile(const std::string& filePath, std::vector<uint8_t>& bytes) {
    std::ifstream in(std::filesystem::path(filePath), std::ios::binary);
    if (!in) return false;
    in.seekg(0, std::ios::end);
    // tellg gives -1 on failure. The clamp turns that into an empty buffer instead of a huge size,
    // and the failed stream still makes the function return false.
    bytes.resize(size_t(std::max<std::streamoff>(in.tellg(), 0)));
    in.seekg(0, std::ios::beg);
    in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(in);
}

bool& DecodeOnFirstUse() {
    static bool lazy = false;
    return lazy;
}

bool DecodeBytes(const std::vector<uint8_t>& bytes, const std::string& ext, PcmData& pcm,
                 std::string& error) {
    if (ext == ".wav") return DecodeWav(bytes, pcm, error);
    if (ext == ".ogg") return DecodeOgg(bytes, pcm, error);
    error = "unknown audio extension '" + ext + "'";
    return false;
}

}  // namespace

// Affects later loads only: a clip already pending still decodes on first use after the flag is
// turned off.
void AudioClip::SetDecodeOnFirstUse(bool lazy) { DecodeOnFirstUse() = lazy; }
bool AudioClip::decodesOnFirstUse() { return DecodeOnFirstUse(); }

void AudioClip::DecodeNow() const {
    std::string error;
    std::vector<uint8_t> bytes;
    PcmData pcm;
    if (!ReadFile(pendingFile_, bytes)) {
        log::Warn("audio: cannot read '{}'", pendingFile_);
    } else if (DecodeBytes(bytes, extension_, pcm, error)) {
        pcm_ = std::move(pcm);
    } else {
        log::Warn("audio: cannot decode '{}': {}", pendingFile_, error);
    }
    // Cleared on failure too, so an unreadable file is tried and logged once and the clip stays
    // empty from then on. It has to come last, because the messages above use the path.
    pendingFile_.clear();
}

std::shared_ptr<AudioClip> AudioClip::Decode(std::string name, const std::vector<uint8_t>& bytes,
                                             const std::string& extension, std::string& error) {
    PcmData pcm;
    if (!DecodeBytes(bytes, Lower(extension), pcm, error)) return nullptr;
    return std::make_shared<AudioClip>(std::move(name), std::move(pcm));
}

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::string& filePath, std::string* error) {
    const std::filesystem::path path(filePath);
    std::string why;
    std::shared_ptr<AudioClip> clip;
    const std::string ext = Lower(path.extension().string());
    std::vector<uint8_t> bytes;
    // Only the two known extensions are deferred. Any other takes the eager route, so its error is
    // reported at load and not at first use.
    if (DecodeOnFirstUse() && (ext == ".wav" || ext == ".ogg")) {
        if (std::ifstream(path, std::ios::binary)) {
            clip = std::make_shared<AudioClip>(path.stem().string(), PcmData{});
            clip->pendingFile_ = filePath;
            clip->extension_ = ext;
            return clip;
        }
        why = "cannot open '" + filePath + "'";
    } else if (!ReadFile(filePath, bytes)) {
        why = "cannot open '" + filePath + "'";
    } else {
        clip = Decode(path.stem().string(), bytes, ext, why);
        if (!clip) why = "cannot decode '" + filePath + "': " + why;
    }
    if (!clip) {
        if (error)
            *error = why;
        else
            log::Warn("audio: {}", why);
    }
    return clip;
}

}  // namespace rg
