/*
 * Builds the objects of a SceneFile with an ObjectBuilder inside one creation batch. Build keeps
 * the result, Check frees it even on success, and Load fetches the file through Resources before
 * building.
 */
#include "engine/assets/SceneLoader.h"

#include "engine/assets/ContentError.h"
#include "engine/assets/ObjectBuilder.h"
#include "engine/assets/SceneFile.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace rg {

namespace {

bool BuildScene(const SceneFile& scene, std::string* error, bool keep) {
    Engine& engine = Engine::Current();
    ObjectBuilder builder(scene.registry());
    engine.BeginCreationBatch();
    bool ok = true;
    try {
        builder.BuildRoots(scene.objects(), scene.file(), scene.nestedMap());
    } catch (const ContentError& e) {
        ok = false;
        if (error) {
            *error = e.what();
        } else {
            log::Error("{}", e.what());
        }
    }
    if (!ok || !keep) {
        // Frees the roots the builder has so far, also when a later one failed. This has to happen
        // before EndCreationBatch, so that no component is created for objects about to go.
        for (GameObject* root : builder.roots()) engine.DestroyImmediate(root);
    }
    engine.EndCreationBatch();
    return ok;
}

}  // namespace

bool SceneLoader::Build(const SceneFile& scene, std::string* error) {
    return BuildScene(scene, error, true);
}

bool SceneLoader::Check(const SceneFile& scene, std::string* error) {
    return BuildScene(scene, error, false);
}

bool SceneLoader::Load(const std::string& resourcePath, std::string* error) {
    std::string err;
    std::shared_ptr<SceneFile> scene = Resources::Load<SceneFile>(resourcePath, &err);
    if (!scene) {
        if (error) {
            *error = err;
        } else {
            log::Error("{}", err);
        }
        return false;
    }
    return Build(*scene, error);
}

}  // namespace rg
