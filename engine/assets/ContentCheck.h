#pragma once
// `rearguard --check-content`: loads every template and scene of the content
// tree (and the project settings and scenes list), reports every error, and
// tells whether there was none. Component types must be registered first.
#include <string>
#include <vector>

namespace rg {

class Engine;

class ContentCheck {
  public:
    // Checks the content roots as they are set; one message per failing file.
    static std::vector<std::string> Collect();
    // For the app: points the first content root at `contentDir` (when not
    // empty), checks, prints each error and a summary line. Returns the exit
    // code: 0 only when there is no error.
    static int Run(const std::string& contentDir);
};

// Points the first content root at `contentDir` (nothing when empty). False
// with *error when it is not a folder. Safe to call again with the same dir.
bool UseContentDir(const std::string& contentDir, std::string* error);

// Start-up of the content layer for the app: the --content DIR, the project
// settings (layer names) and the scenes list registered with the engine.
// False with *error when any of them cannot be read.
bool SetUpContent(Engine& engine, const std::string& contentDir, std::string* error);

}  // namespace rg
