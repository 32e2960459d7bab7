#pragma once
// Where the game keeps the player's files when no --data-dir is given.
#include <filesystem>
#include <string>

namespace rg {

// $XDG_DATA_HOME/rearguard, else ~/.local/share/rearguard, else
// ./rearguard-data when the process has no home folder. Not created here.
std::filesystem::path DefaultDataDir();

// The --data-dir value when one was given, else DefaultDataDir().
std::filesystem::path ResolveDataDir(const std::string& option);

}  // namespace rg
