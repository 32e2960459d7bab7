/*
 * Reads the list of scenes from JSON and registers each one with the engine under its index and
 * name. Read gives up at the first bad or repeated entry, and RegisterAll then registers nothing,
 * so a broken list is not half applied. The scene files themselves are opened only when their
 * builder runs.
 */
#include "engine/assets/SceneList.h"

#include <set>

#include "engine/assets/ContentError.h"
#include "engine/assets/ContentSchema.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/Engine.h"

namespace rg {

std::vector<SceneEntry> SceneList::Read(std::string* error) {
    const std::string file = std::string(kResource) + ".json";
    try {
        const Json doc = ContentSchema::ReadJsonResource(kResource);
        if (!doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array())
            throw ContentError(file + ": expected {\"scenes\": [...]}");
        std::vector<SceneEntry> out;
        std::set<int> indices;
        std::set<std::string> names;
        for (size_t i = 0; i < doc["scenes"].size(); ++i) {
            const Json& e = doc["scenes"][i];
            const std::string where = file + ": field 'scenes[" + std::to_string(i) + "]': ";
            // Types are tested before get<>, whose own exceptions the catch below would not take:
            // it handles ContentError only.
            if (!e.is_object() || !e.contains("index") || !e["index"].is_number_integer() ||
                !e.contains("name") || !e["name"].is_string() || !e.contains("file") ||
                !e["file"].is_string())
                throw ContentError(where +
                                   "expected {\"index\": int, \"name\": string, \"file\": path}");
            SceneEntry s{e["index"].get<int>(), e["name"].get<std::string>(),
                         e["file"].get<std::string>()};
            if (!indices.insert(s.index).second)
                throw ContentError(where + "index " + std::to_string(s.index) + " is listed twice");
            if (!names.insert(s.name).second)
                throw ContentError(where + "scene name '" + s.name + "' is listed twice");
            out.push_back(std::move(s));
        }
        return out;
    } catch (const ContentError& e) {
        if (error) *error = e.what();
        return {};
    }
}

bool SceneList::RegisterAll(Engine& engine, std::string* error) {
    std::string err;
    std::vector<SceneEntry> list = Read(&err);
    // The message, not the list, tells failure: {"scenes": []} gives an empty list too and is
    // valid.
    if (!err.empty()) {
        if (error) *error = err;
        return false;
    }
    for (const SceneEntry& s : list) {
        // The path is captured by copy because list is gone once this function returns.
        engine.scenes().Register(s.index, s.name,
                                 [file = s.file](Scene&) { return SceneLoader::Load(file); });
    }
    return true;
}

}  // namespace rg
