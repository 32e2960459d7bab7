#pragma once
// Builds engine objects from checked template and scene nodes. One builder
// builds one tree (or one scene's roots); it throws ContentError on the first
// fault and remembers the roots it made so the caller can free them before
// any of their components has been created (see Instantiate and SceneLoader).
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets/ContentSchema.h"
#include "engine/assets/FieldContext.h"

namespace rg {

class GameObject;
class Template;
class Transform;

class ObjectBuilder {
  public:
    explicit ObjectBuilder(const TypeRegistry& registry) : registry_(registry) {}

    // The template's tree under `parent` (local pose kept).
    GameObject* BuildTemplate(const Template& tmpl, Transform* parent);
    // Root nodes of a scene file, in order, into the active scene.
    void BuildRoots(const Json& objects, const std::string& file,
                    const ContentSchema::NestedMap& nested);

    // Every root made so far, including one left half-built by a failure.
    const std::vector<GameObject*>& roots() const { return roots_; }

  private:
    // The objects of one file by object path; a path seen twice is ambiguous.
    struct Scope {
        ReadContext ctx;
        const ContentSchema::NestedMap& nested;
        std::unordered_map<std::string, GameObject*> paths;
        void Register(const std::string& path, GameObject* obj);
        void Resolve();
    };

    GameObject* BuildNode(const Json& node, Transform* parent, Scope& scope,
                          const std::string& parentPath);
    GameObject* BuildNested(const Json& node, Transform* parent, Scope& scope,
                            const std::string& parentPath);
    void ApplyObjectKeys(const Json& node, GameObject& obj, Scope& scope);
    void AddComponents(const Json& list, GameObject& obj, Scope& scope);
    void BuildChildren(const Json& node, GameObject& obj, Scope& scope, const std::string& path);
    void Track(GameObject* obj, Transform* parent);

    const TypeRegistry& registry_;
    std::vector<GameObject*> roots_;
    int depth_ = 0;
};

}  // namespace rg
