#pragma once
// Start-up settings of the game foundation taken from the command line.
#include <string>

namespace rg::game {

struct LaunchSettings {
    std::string lang{};           // the --lang code; "" keeps the system language
    std::string dataFolder{};     // where the player's files live (OrbGlobal::WritePath)
    bool developerPanel = false;  // --dev: the garage shows its developer panel

    // The settings the app started the game with (all defaults until then).
    static const LaunchSettings& Current();
};

// Applies `settings` (language, write folder) and keeps them as the current ones.
void ConfigureFoundation(const LaunchSettings& settings);
// Back to a fresh process: default settings, the detected language, no
// write folder.
void ResetFoundation();

}  // namespace rg::game
