#pragma once
// Builds scene files into the active scene. A scene that fails leaves nothing
// behind: its objects are freed before any of their components is created.
#include <string>

namespace rg {

class SceneFile;

class SceneLoader {
  public:
    // Builds the roots of `scene` into the active scene (inside a creation
    // batch). False with the one message in *error (or logged) on failure.
    static bool Build(const SceneFile& scene, std::string* error = nullptr);
    // Loads the scene file by resource path ("Scenes/Main"), then builds it.
    static bool Load(const std::string& resourcePath, std::string* error = nullptr);
    // Builds and frees at once without creating any component: checks the
    // values and references of the whole file.
    static bool Check(const SceneFile& scene, std::string* error);
};

}  // namespace rg
