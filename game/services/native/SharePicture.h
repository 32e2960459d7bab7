#pragma once
// A picture to share: RGBA8 pixels, rows from the top, and a name.
#include <cstdint>
#include <string>
#include <vector>

namespace rg::game {

struct SharePicture {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

// PNG bytes of the picture (empty when it has no pixels).
std::vector<uint8_t> EncodePng(const SharePicture& picture);
std::string Base64Encode(const std::vector<uint8_t>& bytes);
// Returns false on characters outside the alphabet.
bool Base64Decode(std::string_view text, std::vector<uint8_t>& out);

}  // namespace rg::game
