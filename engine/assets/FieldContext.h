#pragma once
// What a field needs while it is read from a file, written to one, or copied
// from a live object by Instantiate: where it is (for the one error message),
// how to reach objects of the same file and assets by resource path.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace rg {

class Component;
class GameObject;
class TypeRegistry;

class ReadContext {
  public:
    ReadContext(const TypeRegistry& registry, std::string file);

    const TypeRegistry& registry() const { return registry_; }
    const std::string& file() const { return file_; }

    // Location for messages: the object being read and the field stack
    // ("Gun.damage.lvValue", "wheels[2]").
    void SetObjectPath(std::string path) { objectPath_ = std::move(path); }
    const std::string& objectPath() const { return objectPath_; }
    void PushField(std::string_view name);
    void PushIndex(size_t index);
    void PopField();
    std::string fieldPath() const;
    // Throws ContentError "<file>: object '<path>', field '<field>': <what>".
    [[noreturn]] void Fail(std::string_view what) const;

    // References to objects of the same file are resolved once the whole tree
    // exists; `assign` receives the object named by `path` and may Fail.
    using Assign = std::function<void(GameObject&, ReadContext&)>;
    void DeferObjectRef(std::string path, Assign assign);
    // Runs every deferred assignment; `find` maps a path to its object or
    // null. Unknown paths fail as dangling references.
    void ResolveDeferred(const std::function<GameObject*(std::string_view)>& find);
    bool hasDeferred() const { return !deferred_.empty(); }

    // Loads an asset of `type` through the resource registry; fails with the
    // loader's message.
    std::shared_ptr<void> LoadAsset(std::type_index type, const std::string& path);

  private:
    struct Deferred {
        std::string path;
        std::string objectPath;
        std::vector<std::string> fields;
        Assign assign;
    };
    const TypeRegistry& registry_;
    std::string file_;
    std::string objectPath_;
    std::vector<std::string> fields_;
    std::vector<Deferred> deferred_;
};

class WriteContext {
  public:
    // `pathOf` names an object of the tree being written (nullopt: outside it).
    WriteContext(const TypeRegistry& registry,
                 std::function<std::optional<std::string>(const GameObject*)> pathOf);

    const TypeRegistry& registry() const { return registry_; }
    std::optional<std::string> PathOf(const GameObject* obj) const { return pathOf_(obj); }
    // Resource path of a loaded asset; empty when the asset has none.
    std::string AssetPath(const void* asset) const;
    void PushField(std::string_view name) { fields_.emplace_back(name); }
    void PopField() { fields_.pop_back(); }
    [[noreturn]] void Fail(std::string_view what) const;

  private:
    const TypeRegistry& registry_;
    std::function<std::optional<std::string>(const GameObject*)> pathOf_;
    std::vector<std::string> fields_;
};

// Maps objects and components of a source tree to their copies; references
// that point outside the source tree keep pointing where they did.
class CopyContext {
  public:
    explicit CopyContext(const TypeRegistry& registry) : registry_(registry) {}
    const TypeRegistry& registry() const { return registry_; }

    void MapObject(const GameObject* from, GameObject* to) { objects_[from] = to; }
    void MapComponent(const Component* from, Component* to) { components_[from] = to; }
    GameObject* Object(GameObject* from) const;
    Component* ComponentOf(Component* from) const;

  private:
    const TypeRegistry& registry_;
    std::unordered_map<const GameObject*, GameObject*> objects_;
    std::unordered_map<const Component*, Component*> components_;
};

}  // namespace rg
