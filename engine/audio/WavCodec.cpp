/*
 * Converts between WAV bytes and 16-bit samples, and measures how loud the samples peak. DecodeWav
 * walks the file's chunks, remembers the format until the data chunk arrives, then reduces each
 * sample to 16 bits. EncodeWav writes the plain 16-bit PCM form with a 44-byte header. Integers
 * are put together and taken apart byte by byte in little-endian order, so neither the host's byte
 * order nor the buffer's alignment matters to them.
 */
#include "engine/audio/WavCodec.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace rg {

namespace {

uint32_t ReadU32(const uint8_t* p) {
    // The top byte is made unsigned before the shift, since 0x80 or more shifted by 24 does not
    // fit a signed int.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24);
}
uint16_t ReadU16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}
void PutU16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}
void PutTag(std::vector<uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(tag[i]));
}

int16_t FromFloat(float f) {
    // NaN is the only value unequal to itself. The clamp would let it through, and rounding it
    // gives no defined result.
    if (!(f == f)) return 0;  // NaN
    f = std::clamp(f, -1.0f, 1.0f);
    // Scaling by 32767 maps 1.0 to 32767 and -1.0 to -32767, so -32768 never comes out of a float.
    return int16_t(std::lround(f * 32767.0f));
}

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

}  // namespace

bool DecodeWav(const std::vector<uint8_t>& bytes, PcmData& out, std::string& error) {
    const size_t n = bytes.size();
    const uint8_t* d = bytes.data();
    if (n < 12 || std::memcmp(d, "RIFF", 4) != 0 || std::memcmp(d + 8, "WAVE", 4) != 0) {
        error = "not a RIFF/WAVE file";
        return false;
    }
    bool haveFormat = false;
    uint16_t format = 0, channels = 0, bits = 0;
    uint32_t rate = 0;
    size_t pos = 12;
    while (pos + 8 <= n) {
        const uint8_t* chunk = d + pos;
        const uint32_t size = ReadU32(chunk + 4);
        const size_t body = pos + 8;
        // A data chunk may claim more bytes than the file holds (streamed
        // recordings); read what is there.
        const size_t avail = std::min<size_t>(size, n - body);
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (avail < 16) {
                error = "format chunk too short";
                return false;
            }
            format = ReadU16(d + body);
            channels = ReadU16(d + body + 2);
            rate = ReadU32(d + body + 4);
            bits = ReadU16(d + body + 14);
            // The extensible form keeps the real format code in the first two bytes of its
            // sub-format, at offset 24, hence the 26 bytes needed. A shorter chunk keeps 0xFFFE
            // and is refused below as unsupported.
            if (format == kFormatExtensible && avail >= 26) format = ReadU16(d + body + 24);
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat) {
                error = "data chunk before format chunk";
                return false;
            }
            if (channels == 0 || rate == 0) {
                error = "zero channels or sample rate";
                return false;
            }
            const bool isFloat = format == kFormatFloat && bits == 32;
            const bool isPcm =
                format == kFormatPcm && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
            if (!isFloat && !isPcm) {
                error = "unsupported encoding (format " + std::to_string(format) + ", " +
                        std::to_string(bits) + " bits)";
                return false;
            }
            const size_t width = bits / 8;
            const size_t frameBytes = width * channels;
            // Rounds down, dropping an incomplete last frame: 10 bytes of 16-bit stereo, at 4
            // bytes a frame, give 2 frames. The checks above rule out a zero divisor.
            const size_t frames = avail / frameBytes;
            // No error return follows, so a failed decode leaves out untouched.
            out.sampleRate = int(rate);
            out.channels = int(channels);
            out.samples.resize(frames * channels);
            const uint8_t* s = d + body;
            for (size_t i = 0; i < frames * channels; ++i, s += width) {
                int16_t v = 0;
                if (isFloat) {
                    float f;
                    // Copied rather than read through a float pointer, because s may not be
                    // aligned for one.
                    std::memcpy(&f, s, 4);
                    v = FromFloat(f);
                } else if (bits == 8) {
                    // 8-bit WAV samples are unsigned with silence at 128: 128 becomes 0, 255
                    // becomes 32512 and 0 becomes -32768.
                    v = int16_t((int(s[0]) - 128) << 8);
                } else if (bits == 16) {
                    v = int16_t(ReadU16(s));
                } else if (bits == 24) {
                    v = int16_t(s[1] | (s[2] << 8));  // drop the lowest byte
                } else {
                    // Keeps the upper two of four bytes; the rest is cut off, not rounded.
                    v = int16_t(s[2] | (s[3] << 8));
                }
                out.samples[i] = v;
            }
            return true;
        }
        // A 5-byte chunk whose body starts at 20 puts the next header at 26. The claimed size is
        // used, so one that runs past the end stops the loop.
        pos = body + size + (size & 1);  // chunks are padded to even sizes
    }
    error = haveFormat ? "no data chunk" : "no format chunk";
    return false;
}

std::vector<uint8_t> EncodeWav(const PcmData& pcm) {
    const uint32_t dataBytes = uint32_t(pcm.samples.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // This field counts what follows it: 36 more header bytes plus the samples. One second of 44.1
    // kHz stereo has 176400 data bytes, so it holds 176436.
    PutU32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16);
    PutU16(out, kFormatPcm);
    PutU16(out, uint16_t(pcm.channels));
    PutU32(out, uint32_t(pcm.sampleRate));
    PutU32(out, uint32_t(pcm.sampleRate * pcm.channels * 2));
    // Bytes per frame, 4 for stereo; the field before it is this times the sample rate.
    PutU16(out, uint16_t(pcm.channels * 2));
    PutU16(out, 16);
    PutTag(out, "data");
    PutU32(out, dataBytes);
    for (int16_t s : pcm.samples) PutU16(out, uint16_t(s));
    return out;
}

double PeakLinear(const PcmData& pcm) {
    int peak = 0;
    // Widened to int first, because the magnitude of -32768 does not fit 16 bits. Such a sample
    // makes the result slightly more than 1.
    for (int16_t s : pcm.samples) peak = std::max(peak, std::abs(int(s)));
    return double(peak) / 32767.0;
}

double PeakDbfs(const PcmData& pcm) {
    const double p = PeakLinear(pcm);
    // Half of full scale gives about -6 dB. Silence, or no samples at all, gives minus infinity
    // without taking the logarithm of zero.
    return p > 0 ? 20.0 * std::log10(p) : -std::numeric_limits<double>::infinity();
}

}  // namespace rg
