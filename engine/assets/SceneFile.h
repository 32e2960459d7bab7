#pragma once
// A scene file (".scene.json"): {"objects": [ <object nodes> ]}, the root
// objects of a scene in order; nodes are those of templates and may nest
// templates. Loaded through Resources like any asset, built by SceneLoader.
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/ContentSchema.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TypeRegistry.h"

namespace rg {

class SceneFile {
  public:
    static constexpr const char* kExtension = ".scene.json";

    // Parses and checks the shape of a scene; throws ContentError.
    static std::shared_ptr<SceneFile> FromText(
        std::string_view text, std::string file,
        const TypeRegistry& registry = TypeRegistry::Global());
    static std::shared_ptr<SceneFile> LoadFile(const Resources::LoadRequest& request);

    const Json& objects() const { return *objects_; }
    const std::string& file() const { return file_; }
    const TypeRegistry& registry() const { return *registry_; }
    const ContentSchema::NestedMap& nestedMap() const { return nested_; }

  private:
    SceneFile() = default;
    // Checks the shape of a parsed file, which it shares.
    static std::shared_ptr<SceneFile> FromDocument(std::shared_ptr<const Json> doc,
                                                   std::string file, const TypeRegistry& registry);
    std::shared_ptr<const Json> doc_;
    const Json* objects_ = nullptr;  // in doc_
    std::string file_;
    const TypeRegistry* registry_ = nullptr;
    ContentSchema::NestedMap nested_;
};

}  // namespace rg
