// WAV reading across the encodings a content author might drop in, and the
// writer the synthesiser uses.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "engine/audio/AudioClip.h"
#include "engine/audio/WavCodec.h"
#include "tests/support/CaseNames.h"

namespace rg::test {
namespace {

// A WAV file with a format chunk and a data chunk of raw bytes, optionally
// with an unrelated chunk in front of the data (as editors write them).
std::vector<uint8_t> MakeWav(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits,
                             const std::vector<uint8_t>& data, bool extraChunk = false) {
    std::vector<uint8_t> out;
    auto u32 = [&](uint32_t v) {
        // Low byte first, as WAV needs: 44100 is 0xAC44 and goes out as 44 AC 00 00, whatever the
        // host's byte order.
        for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
    };
    auto u16 = [&](uint16_t v) {
        out.push_back(uint8_t(v));
        out.push_back(uint8_t(v >> 8));
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) out.push_back(uint8_t(t[i]));
    };
    tag("RIFF");
    u32(0);  // size, patched below
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(format);
    u16(channels);
    u32(rate);
    // Bytes per second. The division comes last on purpose: the 4-bit mono row gives 44100 * 1 * 4
    // / 8 = 22050, where bits / 8 taken first would give 0.
    u32(rate * channels * bits / 8);
    u16(uint16_t(channels * bits / 8));
    u16(bits);
    if (extraChunk) {
        // RIFF chunks start on even offsets and the pad byte is not counted in the size, so the
        // chunk says 3 but takes 4 bytes. A reader that steps by the size alone lands on the pad
        // byte and misses "data".
        tag("LIST");
        u32(3);
        out.insert(out.end(), {'a', 'b', 'c', 0});  // odd size plus its pad byte
    }
    tag("data");
    u32(uint32_t(data.size()));
    out.insert(out.end(), data.begin(), data.end());
    // The RIFF size leaves out the tag and the size field themselves: a 46-byte file stores 38.
    // The memcpy writes host byte order, so unlike u32 it needs a little-endian machine.
    const uint32_t riff = uint32_t(out.size() - 8);
    std::memcpy(out.data() + 4, &riff, 4);
    return out;
}

// Every PCM width and float, decoded to sixteen bits.
struct Encoding {
    const char* what;
    uint16_t format, bits;
    std::vector<uint8_t> data;
    std::vector<int16_t> expected;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Encoding; a failing row then prints its label instead of a dump of its bytes.
void PrintTo(const Encoding& row, std::ostream* os) { *os << row.what; }

// Copies the floats' memory as it is, which matches the file format only on a little-endian host.
std::vector<uint8_t> FloatBytes(std::vector<float> samples) {
    std::vector<uint8_t> bytes(samples.size() * sizeof(float));
    std::memcpy(bytes.data(), samples.data(), bytes.size());
    return bytes;
}

class WavDecoding : public ::testing::TestWithParam<Encoding> {};

TEST_P(WavDecoding, DecodesToSixteenBits) {
    const Encoding& c = GetParam();
    PcmData pcm;
    std::string error;
    ASSERT_TRUE(DecodeWav(MakeWav(c.format, 1, 22050, c.bits, c.data), pcm, error)) << error;
    EXPECT_EQ(pcm.sampleRate, 22050);
    EXPECT_EQ(pcm.samples, c.expected);
}

// Eight-bit samples are unsigned around 0x80, so 0xFF is 127 steps up and 0x00 is 128 down. In 24
// bits, FF 34 12 is 0x1234FF and loses its low byte. Floats scale by 32767 and round: 0.5 is
// 16383.5 and becomes 16384, and -1.0 becomes -32767, not -32768.
INSTANTIATE_TEST_SUITE_P(
    Encodings, WavDecoding,
    ::testing::Values(Encoding{"8-bit unsigned", 1, 8, {0x80, 0xFF, 0x00}, {0, 127 << 8, -32768}},
                      Encoding{"16-bit", 1, 16, {0x34, 0x12, 0x00, 0x80}, {0x1234, -32768}},
                      Encoding{"24-bit keeps the top bytes",
                               1,
                               24,
                               {0xFF, 0x34, 0x12, 0x00, 0x00, 0x80},
                               {0x1234, -32768}},
                      Encoding{"32-bit", 1, 32, {0x00, 0x00, 0x34, 0x12}, {0x1234}},
                      Encoding{"32-bit float", 3, 32, FloatBytes({0.5f, -1.0f}), {16384, -32767}}),
    NameByWhat());

TEST(WavCodec, SkipsUnknownChunksAndKeepsChannelsInterleaved) {
    PcmData pcm;
    std::string error;
    // Eight bytes are four samples, or two stereo frames: (1, 2) and (3, 4). The decoder must keep
    // that order and not split the channels.
    const auto bytes = MakeWav(1, 2, 44100, 16, {1, 0, 2, 0, 3, 0, 4, 0}, true);
    ASSERT_TRUE(DecodeWav(bytes, pcm, error)) << error;
    EXPECT_EQ(pcm.channels, 2);
    EXPECT_EQ(pcm.frames(), 2u);
    EXPECT_EQ(pcm.samples, (std::vector<int16_t>{1, 2, 3, 4}));
}

// Broken files are refused with a reason.
struct BrokenWav {
    const char* what;
    std::vector<uint8_t> bytes;
    // A piece of text the error message must contain, so the rest of the wording can change
    // freely.
    const char* reason;
};
void PrintTo(const BrokenWav& row, std::ostream* os) { *os << row.what; }

std::vector<uint8_t> WithoutFormatChunk() {
    auto bytes = MakeWav(1, 1, 44100, 16, {0, 0});
    // The RIFF tag, the size and "WAVE" fill bytes 0 to 11, so byte 12 is the first letter of the
    // chunk tag. The chunk's size stays valid, so a reader can still step over it to the data.
    bytes[12] = 'x';  // "fmt " becomes an unknown chunk
    return bytes;
}

class WavRefusal : public ::testing::TestWithParam<BrokenWav> {};

TEST_P(WavRefusal, RefusesWithAReason) {
    const BrokenWav& c = GetParam();
    PcmData pcm;
    std::string error;
    EXPECT_FALSE(DecodeWav(c.bytes, pcm, error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
}

// The first row is long enough for a RIFF header but has the wrong tag; the second has the right
// tag and ends before its size field, so the length must be checked before reading on.
INSTANTIATE_TEST_SUITE_P(
    BrokenFiles, WavRefusal,
    ::testing::Values(BrokenWav{"not RIFF", {'O', 'g', 'g', 'S', 0, 0, 0, 0, 0, 0, 0, 0}, "RIFF"},
                      BrokenWav{"truncated", {'R', 'I', 'F', 'F'}, "RIFF"},
                      BrokenWav{"ADPCM", MakeWav(2, 1, 44100, 4, {0, 0}), "unsupported"},
                      BrokenWav{"zero channels", MakeWav(1, 0, 44100, 16, {0, 0}), "zero"},
                      BrokenWav{"no format chunk", WithoutFormatChunk(), "format"}),
    NameByWhat());

TEST(WavCodec, EncodeThenDecodeIsExact) {
    PcmData pcm;
    pcm.sampleRate = 44100;
    pcm.channels = 2;
    for (int i = 0; i < 1000; ++i)
        pcm.samples.push_back(int16_t(std::lround(32767 * std::sin(i * 0.01))));
    const auto bytes = EncodeWav(pcm);
    // 12 bytes of RIFF header, 24 of format chunk and 8 of data chunk header make 44; 1000 samples
    // of two bytes add 2000.
    EXPECT_EQ(bytes.size(), 44u + 2000u);
    PcmData back;
    std::string error;
    ASSERT_TRUE(DecodeWav(bytes, back, error)) << error;
    EXPECT_EQ(back.samples, pcm.samples);
    EXPECT_EQ(back.channels, 2);
    // The 1000 samples are shared by two channels, so the clip lasts 500 frames, not 1000.
    EXPECT_DOUBLE_EQ(back.seconds(), 500.0 / 44100.0);
}

TEST(WavCodec, PeakInDbfs) {
    PcmData pcm;
    pcm.samples = {0, 16384, -29204, 100};
    EXPECT_NEAR(PeakDbfs(pcm), -1.0, 0.01);  // 29204 / 32767 = -1.0 dBFS
    pcm.samples = {0, 0};
    // Silence has no finite level, because the logarithm of a zero peak is minus infinity; callers
    // must expect that value.
    EXPECT_TRUE(std::isinf(PeakDbfs(pcm)));
}

TEST(AudioClipDecode, PicksTheDecoderByExtensionAndNamesFailures) {
    std::string error;
    const auto wav = MakeWav(1, 1, 44100, 16, {0, 0, 0, 0});
    // The upper-case extension checks that the case of the letters does not matter.
    auto clip = AudioClip::Decode("Tone", wav, ".WAV", error);
    ASSERT_NE(clip, nullptr) << error;
    EXPECT_EQ(clip->samples(), 2u);
    EXPECT_EQ(AudioClip::Decode("Tone", wav, ".ogg", error),
              nullptr);  // WAV bytes are no Vorbis stream
    EXPECT_NE(error.find("Vorbis"), std::string::npos);
    EXPECT_EQ(AudioClip::Decode("Tone", wav, ".mp3", error), nullptr);
    EXPECT_NE(error.find(".mp3"), std::string::npos);
}

}  // namespace
}  // namespace rg::test
