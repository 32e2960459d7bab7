/*
 * Loads a whole content tree to find its errors, and sets the same tree up for the running app.
 * The check gathers messages and carries on, while the set-up stops at its first failure. Both
 * work on the shared state in Resources, so the content root has to be set before anything is
 * looked up.
 */
#include "engine/assets/ContentCheck.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>

#include "engine/assets/ProjectSettings.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneFile.h"
#include "engine/assets/SceneList.h"
#include "engine/assets/SceneLoader.h"
#include "engine/assets/Template.h"
#include "engine/core/Engine.h"

namespace rg {

namespace {
// The lookup's message is dropped because a missing file is no error to the callers here; they
// just skip the step.
bool Exists(const char* resource) {
    std::string ignored;
    return !Resources::FindFile(resource, {".json"}, &ignored).empty();
}
}  // namespace

std::vector<std::string> ContentCheck::Collect() {
    // Filled only when no engine is current. Declared at the top so that it outlives the loads,
    // the trial builds and the final unload.
    std::optional<Engine> own;  // the trial builds need an engine
    if (!Engine::TryCurrent()) own.emplace();
    std::vector<std::string> errors;
    std::string err;
    if (Exists(ProjectSettings::kResource) && !ProjectSettings::Apply(&err)) errors.push_back(err);
    // Read's failure shows only as a non-empty `err`, so a message left over from the settings
    // step would be reported a second time.
    err.clear();
    const std::vector<SceneEntry> listed = SceneList::Read(&err);
    if (!err.empty()) errors.push_back(err);
    for (const SceneEntry& s : listed) {
        err.clear();
        // The file itself is checked with every other scene below.
        if (Resources::FindFile(s.file, {SceneFile::kExtension}, &err).empty())
            errors.push_back("scenes.json: scene '" + s.name + "': " + err);
    }
    for (const std::string& path : Resources::List(typeid(Template), "")) {
        err.clear();
        if (!Resources::Load<Template>(path, &err)) errors.push_back(err);
    }
    for (const std::string& path : Resources::List(typeid(SceneFile), "")) {
        err.clear();
        std::shared_ptr<SceneFile> scene = Resources::Load<SceneFile>(path, &err);
        // The order matters: a scene that failed to load is null and must not reach Check. Both
        // failures leave their message in `err`.
        if (!scene || !SceneLoader::Check(*scene, &err)) errors.push_back(err);
    }
    // The checks leave nothing cached behind them.
    Resources::UnloadUnusedAssets();
    return errors;
}

int ContentCheck::Run(const std::string& contentDir) {
    if (std::string error; !UseContentDir(contentDir, &error)) {
        std::fprintf(stderr, "content error: %s\n", error.c_str());
        return 1;
    }
    const std::vector<std::string> errors = Collect();
    for (const std::string& e : errors) std::fprintf(stderr, "content error: %s\n", e.c_str());
    // Counts the files listed, including those that failed to load, so the totals do not shrink
    // when there are errors.
    const size_t templates = Resources::List(typeid(Template), "").size();
    const size_t scenes = Resources::List(typeid(SceneFile), "").size();
    std::fprintf(errors.empty() ? stdout : stderr,
                 "content check: %zu templates, %zu scenes, %zu errors\n", templates, scenes,
                 errors.size());
    return errors.empty() ? 0 : 1;
}

bool UseContentDir(const std::string& contentDir, std::string* error) {
    if (contentDir.empty()) return true;
    std::error_code ec;
    // The error_code overload returns false instead of throwing, so a path that cannot be examined
    // gets the same message as one that is not a folder.
    if (!std::filesystem::is_directory(contentDir, ec)) {
        if (error) *error = "'" + contentDir + "' is not a folder";
        return false;
    }
    // Setting the same root again would only empty the asset cache.
    if (Resources::ContentRoots().empty() || Resources::ContentRoots()[0] != contentDir)
        Resources::SetContentDir(contentDir);
    return true;
}

// The folder comes first because the settings and the scenes list are looked up under it. The
// settings file may be absent, but if present it must apply. A failure does not undo the steps
// before it.
bool SetUpContent(Engine& engine, const std::string& contentDir, std::string* error) {
    if (!UseContentDir(contentDir, error)) return false;
    if (Exists(ProjectSettings::kResource) && !ProjectSettings::Apply(error)) return false;
    return SceneList::RegisterAll(engine, error);
}

}  // namespace rg
