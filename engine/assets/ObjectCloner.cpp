/*
 * Copies an object tree in three passes: create every object and a detached copy of every
 * component, copy the fields, then attach the components. The passes are joined by pending_, which
 * owns the detached copies, and copies_, which maps each original to its copy so that field
 * copying can remap references.
 */
#include "engine/assets/ObjectCloner.h"

#include "engine/assets/ContentError.h"
#include "engine/assets/ContentSchema.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Engine.h"

namespace rg {

GameObject* ObjectCloner::Clone(const GameObject& original, Transform* parent) {
    GameObject* root = CopyObjects(original, parent, original.name());
    // Fields last, once every object and component of the tree has its copy.
    for (Pending& p : pending_) {
        for (const FieldInfo& f : p.info->fields) f.copy(p.copySelf, p.sourceSelf, copies_);
    }
    // Attaching waits until all fields in the tree are copied, so no component is added while
    // another still lacks its values.
    for (Pending& p : pending_) p.target->AddComponent(std::move(p.copy));
    pending_.clear();
    return root;
}

GameObject* ObjectCloner::CopyObjects(const GameObject& src, Transform* parent,
                                      const std::string& path) {
    GameObject* obj = Engine::Current().CreateObject(src.name());
    // Only the first object is listed, before anything below can throw; the rest hang beneath it.
    if (roots_.empty()) roots_.push_back(obj);
    if (parent) obj->transform().SetParent(parent, false);
    obj->SetTag(src.tag());
    obj->SetLayer(src.layer());
    const Transform& st = src.transform();
    obj->transform().SetLocalPosition(st.localPosition());
    obj->transform().SetLocalRotation(st.localRotation());
    obj->transform().SetLocalScale(st.localScale());
    if (!src.activeSelf()) obj->SetActive(false);
    copies_.MapObject(&src, obj);
    for (const auto& c : src.components()) {
        const TypeInfo* info = registry_.Find(*c);
        // A type can be registered yet have no factory, as RegisterComponent sets none for
        // abstract types or those without a default constructor.
        if (!info || !info->create)
            throw ContentError("cannot copy object '" + path + "': component '" +
                               registry_.NameOf(*c) + "' is not registered for content");
        std::unique_ptr<Component> copy = info->create();
        copy->SetEnabled(c->enabled());
        void* self = info->fromComponent(copy.get());
        copies_.MapComponent(c.get(), copy.get());
        pending_.push_back({obj, std::move(copy), self, info->fromComponent(c.get()), info});
    }
    for (Transform* child : st.children()) {
        CopyObjects(child->gameObject(), &obj->transform(),
                    ContentSchema::JoinPath(path, child->gameObject().name()));
    }
    return obj;
}

}  // namespace rg
