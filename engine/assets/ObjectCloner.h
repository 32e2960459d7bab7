#pragma once
// Copies a live object tree through the reflection tables: same names, tags,
// layers, active flags, local poses, components and authored fields, with
// references inside the tree remapped to the copies. Throws ContentError
// (naming the object and component) when a component type is not registered;
// the objects made so far are in roots() for the caller to free.
#include <memory>
#include <vector>

#include "engine/assets/FieldContext.h"

namespace rg {

class Component;
class GameObject;
class Transform;
class TypeRegistry;

class ObjectCloner {
  public:
    explicit ObjectCloner(const TypeRegistry& registry) : registry_(registry), copies_(registry) {}

    GameObject* Clone(const GameObject& original, Transform* parent);
    const std::vector<GameObject*>& roots() const { return roots_; }
    Component* CopyOf(const Component& c) {
        return copies_.ComponentOf(const_cast<Component*>(&c));
    }

  private:
    struct Pending {
        GameObject* target;
        std::unique_ptr<Component> copy;
        void* copySelf;
        const void* sourceSelf;
        const struct TypeInfo* info;
    };
    GameObject* CopyObjects(const GameObject& src, Transform* parent, const std::string& path);

    const TypeRegistry& registry_;
    CopyContext copies_;
    std::vector<Pending> pending_;
    std::vector<GameObject*> roots_;
};

}  // namespace rg
