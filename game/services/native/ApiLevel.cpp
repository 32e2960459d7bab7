/*
 * Extracts the API level from the operating-system text, with the fallback level for anything that
 * is not wholly a number.
 */
#include "game/services/native/ApiLevel.h"

#include <charconv>

namespace rg::game {

int ParseApiLevel(std::string_view os) {
    const auto dash = os.find('-');
    if (dash == std::string_view::npos) return kFallbackApiLevel;
    // "API-26 (" gives "26 ", trimmed to 26. A dash at the very end gives an empty piece, refused
    // below.
    std::string_view digits = os.substr(dash + 1, 3);
    while (!digits.empty() && digits.front() == ' ') digits.remove_prefix(1);
    while (!digits.empty() && digits.back() == ' ') digits.remove_suffix(1);
    int level = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), level);
    // Requiring the number to reach the end refuses "2x" instead of reading it as 2.
    if (ec != std::errc() || end != digits.data() + digits.size() || digits.empty())
        return kFallbackApiLevel;
    return level;
}

}  // namespace rg::game
