#pragma once
// The game's quiet logging facade: release builds of the game keep these
// calls, and they do nothing. Real diagnostics go through rg::log.
#include <string_view>

namespace rg::game {

struct OrbLog {
    static void Log(std::string_view /*message*/) {}
    static void LogWarning(std::string_view /*message*/) {}
};

}  // namespace rg::game
