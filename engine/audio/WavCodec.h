#pragma once
// Reading and writing RIFF/WAVE files. Reading accepts integer PCM of 8, 16,
// 24 or 32 bits and 32-bit float, any channel count and rate, and returns
// 16-bit samples (what the mixer and the game need). Writing produces 16-bit
// PCM, the format of every clip the sound synthesiser builds.
#include <cstdint>
#include <string>
#include <vector>

namespace rg {

struct PcmData {
    int sampleRate = 44100;
    int channels = 1;
    std::vector<int16_t> samples;  // interleaved, frames * channels values

    size_t frames() const { return channels > 0 ? samples.size() / size_t(channels) : 0; }
    double seconds() const { return sampleRate > 0 ? double(frames()) / sampleRate : 0.0; }
};

// Decodes a whole WAV file held in memory. On failure returns false and says
// why in `error` (truncated header, unsupported encoding, ...).
bool DecodeWav(const std::vector<uint8_t>& bytes, PcmData& out, std::string& error);

// Encodes 16-bit PCM as a canonical 44-byte-header WAV file.
std::vector<uint8_t> EncodeWav(const PcmData& pcm);

// Peak magnitude of the samples relative to full scale (1.0 = 32767), and
// the same in dBFS (-inf for silence).
double PeakLinear(const PcmData& pcm);
double PeakDbfs(const PcmData& pcm);

}  // namespace rg
