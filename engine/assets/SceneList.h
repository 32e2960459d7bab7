#pragma once
// The scenes of the game in build order, from content/scenes.json:
//   {"scenes": [{"index": 0, "name": "main", "file": "Scenes/Main"}, ...]}
// "file" is the resource path of a ".scene.json" file.
#include <string>
#include <vector>

namespace rg {

class Engine;

struct SceneEntry {
    int index = 0;
    std::string name;
    std::string file;
};

class SceneList {
  public:
    static constexpr const char* kResource = "scenes";

    // Reads the list from the content roots. Empty with *error on failure.
    static std::vector<SceneEntry> Read(std::string* error);
    // Registers every listed scene with the engine's SceneManager; each
    // builder loads and builds its file (a failing file fails the load with
    // its message logged). False with *error when the list cannot be read.
    static bool RegisterAll(Engine& engine, std::string* error);
};

}  // namespace rg
