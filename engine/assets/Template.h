#pragma once
// A template (prefab): an authored object tree in a ".prefab.json" file,
// loaded once by resource path and instantiated any number of times
// (Instantiate.h). Loading checks the whole file: when an engine is running
// it also builds the tree once, unseen, so that a template that loads is one
// that instantiates.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/assets/ContentSchema.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Component.h"

namespace rg {

class Template {
  public:
    static constexpr const char* kExtension = ".prefab.json";

    // Parses and checks a template; throws ContentError naming the file.
    // `file` is the name used in messages ("Enemy/Car.prefab.json").
    static std::shared_ptr<Template> FromJson(
        Json root, std::string file, std::string resourcePath,
        const TypeRegistry& registry = TypeRegistry::Global());
    static std::shared_ptr<Template> FromText(
        std::string_view text, std::string file, std::string resourcePath,
        const TypeRegistry& registry = TypeRegistry::Global());
    // The resource loader for ".prefab.json" files.
    static std::shared_ptr<Template> LoadFile(const Resources::LoadRequest& request);

    // Every template under `folder` whose root object carries a C.
    template <class C>
    static std::vector<std::shared_ptr<Template>> LoadAllWith(std::string_view folder) {
        std::vector<std::shared_ptr<Template>> out;
        for (auto& t : Resources::LoadAll<Template>(folder)) {
            if (t->Prototype<C>()) out.push_back(std::move(t));
        }
        return out;
    }

    const Json& root() const { return *root_; }
    const std::string& file() const { return file_; }
    const std::string& resourcePath() const { return resourcePath_; }
    const TypeRegistry& registry() const { return *registry_; }
    // A template nested in this one, by the resource path written in the file.
    std::shared_ptr<Template> Nested(const std::string& path) const;
    const ContentSchema::NestedMap& nestedMap() const { return nested_; }

    // The authored values of the root object's first C, on a detached
    // component that never joins a scene (object references stay empty).
    // Null when the root has no C. Lets code read data-only components
    // (gun parameters, ...) without instantiating.
    template <class C>
    const C* Prototype() const {
        for (const Component* p : Prototypes()) {
            if (auto* c = dynamic_cast<const C*>(p)) return c;
        }
        return nullptr;
    }

  private:
    Template() = default;
    // Checks and trial-builds a parsed file, which it shares.
    static std::shared_ptr<Template> FromDocument(std::shared_ptr<const Json> root,
                                                  std::string file, std::string resourcePath,
                                                  const TypeRegistry& registry);
    const std::vector<const Component*>& Prototypes() const;

    std::shared_ptr<const Json> root_;
    std::string file_;
    std::string resourcePath_;
    const TypeRegistry* registry_ = nullptr;
    ContentSchema::NestedMap nested_;
    mutable std::vector<std::unique_ptr<Component>> ownPrototypes_;
    mutable std::vector<const Component*> prototypes_;
    mutable bool prototypesBuilt_ = false;
};

}  // namespace rg
