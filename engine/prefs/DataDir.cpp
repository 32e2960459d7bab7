/*
 * Chooses the data folder by falling through the option, the environment and the working
 * directory, taking the first usable value.
 */
#include "engine/prefs/DataDir.h"

#include <cstdlib>

namespace rg {

std::filesystem::path DefaultDataDir() {
    constexpr const char* kGameFolder = "rearguard";
    // The base directory specification ignores relative values.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') {
        return std::filesystem::path(xdg) / kGameFolder;
    }
    // An empty HOME counts as unset; otherwise the path would become the relative
    // .local/share/rearguard.
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".local" / "share" / kGameFolder;
    }
    return std::filesystem::path("rearguard-data");
}

std::filesystem::path ResolveDataDir(const std::string& option) {
    return option.empty() ? DefaultDataDir() : std::filesystem::path(option);
}

}  // namespace rg
