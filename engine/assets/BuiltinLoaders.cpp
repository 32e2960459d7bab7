/*
 * Ties each content file extension to the function that loads it, so Resources can produce
 * templates and scene files by type.
 */
#include "engine/assets/BuiltinLoaders.h"

#include "engine/assets/Resources.h"
#include "engine/assets/SceneFile.h"
#include "engine/assets/Template.h"

namespace rg {

void RegisterBuiltinLoaders() {
    Resources::RegisterLoader<Template>(Template::kExtension, &Template::LoadFile);
    Resources::RegisterLoader<SceneFile>(SceneFile::kExtension, &SceneFile::LoadFile);
}

}  // namespace rg
