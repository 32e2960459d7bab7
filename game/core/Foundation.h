#pragma once
// Start-up settings of the game foundation taken from the command line.
#include <string>

namespace rg::game {

// `lang` is the --lang code ("" keeps the system language); `dataFolder` is
// where the player's files live (OrbGlobal::WritePath).
void ConfigureFoundation(const std::string& lang, const std::string& dataFolder);

}  // namespace rg::game
