#pragma once
// Project-wide content settings from content/project.json:
//   {"layers": {"8": "EnemyCar", "9": "Ground", ...}}
// Names the object layers (engine/core/Layers.h) that files, ray casts and
// layer masks refer to by name.
#include <string>

namespace rg {

class ProjectSettings {
  public:
    static constexpr const char* kResource = "project";

    // Reads the file from the content roots and applies it. False with
    // *error when it is missing or malformed (layers then keep their names).
    static bool Apply(std::string* error);
};

}  // namespace rg
