#include "engine/audio/AudioClip.h"

// libstb already holds the decoder; take only its declarations.
#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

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
    out.samples.assign(data, data + size_t(frames) * size_t(channels));
    std::free(data);
    return true;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::Decode(std::string name, const std::vector<uint8_t>& bytes,
                                             const std::string& extension, std::string& error) {
    PcmData pcm;
    const std::string ext = Lower(extension);
    bool ok = false;
    if (ext == ".wav") {
        ok = DecodeWav(bytes, pcm, error);
    } else if (ext == ".ogg") {
        ok = DecodeOgg(bytes, pcm, error);
    } else {
        error = "unknown audio extension '" + extension + "'";
    }
    if (!ok) return nullptr;
    return std::make_shared<AudioClip>(std::move(name), std::move(pcm));
}

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::string& filePath, std::string* error) {
    const std::filesystem::path path(filePath);
    std::string why;
    std::shared_ptr<AudioClip> clip;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        why = "cannot open '" + filePath + "'";
    } else {
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                         std::istreambuf_iterator<char>());
        clip = Decode(path.stem().string(), bytes, path.extension().string(), why);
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
