/*
 * Encodes RGBA pixels as PNG bytes in memory and converts bytes to and from Base64, so that a
 * picture can travel as text. Encoder and decoder share one alphabet, in which a character's
 * position is its 6-bit value.
 */
#include "game/services/native/SharePicture.h"

#include <stb/stb_image_write.h>

namespace rg::game {

std::vector<uint8_t> EncodePng(const SharePicture& picture) {
    std::vector<uint8_t> png;
    // The writer trusts the sizes it is given, so a short buffer is refused before it could be
    // read past its end. A 2 by 2 picture needs 16 bytes. The cast makes the product size_t,
    // beyond the range of int.
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.rgba.size() < static_cast<size_t>(picture.width) * picture.height * 4) {
        return png;
    }
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            auto* out = static_cast<std::vector<uint8_t>*>(context);
            const auto* bytes = static_cast<const uint8_t*>(data);
            // Appending keeps the output whole whether it arrives in one piece or several.
            out->insert(out->end(), bytes, bytes + size);
        },
        &png, picture.width, picture.height, 4, picture.rgba.data(), picture.width * 4);
    return png;
}

namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
}

std::string Base64Encode(const std::vector<uint8_t>& bytes) {
    std::string out;
    // Each started group of 3 bytes becomes 4 characters: for 4 bytes, (4 + 2) / 3 * 4 = 8.
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        // Missing bytes count as 0 and their characters become '='. The single byte 0x4D gives n =
        // 0x4D0000, indexes 19 and 16, and so "TQ==".
        const uint32_t n = (uint32_t(bytes[i]) << 16) |
                           (i + 1 < bytes.size() ? uint32_t(bytes[i + 1]) << 8 : 0) |
                           (i + 2 < bytes.size() ? uint32_t(bytes[i + 2]) : 0);
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += i + 1 < bytes.size() ? kAlphabet[(n >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? kAlphabet[n & 63] : '=';
    }
    return out;
}

bool Base64Decode(std::string_view text, std::vector<uint8_t>& out) {
    out.clear();
    uint32_t buffer = 0;
    int bits = 0;
    for (char c : text) {
        if (c == '=' || c == '\n' || c == '\r') continue;
        // The length 64 leaves out the array's terminating zero, so a NUL character is rejected
        // too. On failure `out` keeps the bytes decoded so far.
        const char* p = std::char_traits<char>::find(kAlphabet, 64, c);
        if (!p) return false;
        buffer = (buffer << 6) | static_cast<uint32_t>(p - kAlphabet);
        bits += 6;
        // A byte is written as soon as 8 bits are waiting. "TQ" brings 12 bits: 0x4D is written
        // and the 4 left over are dropped at the end.
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<uint8_t>((buffer >> bits) & 0xff));
        }
    }
    return true;
}

}  // namespace rg::game
