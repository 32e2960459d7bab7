/*
 * Keeps reflected types and enums under their C++ type, and finds them by type or, for types, also
 * by authored name. The type-keyed map owns each entry and the name map only points into it, so
 * the two have to change together, as AddType does. Looking up something unregistered gives null
 * and creates nothing; NameOf then falls back to the C++ class name.
 */
#include "engine/assets/TypeRegistry.h"

#include <typeinfo>

#include "engine/assets/TypeName.h"
#include "engine/core/ClassName.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace rg {

const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
    for (const FieldInfo& f : fields) {
        if (f.name == fieldName) return &f;
    }
    return nullptr;
}

const ActionInfo* TypeInfo::FindAction(std::string_view actionName) const {
    for (const ActionInfo& a : actions) {
        if (a.name == actionName) return &a;
    }
    return nullptr;
}

const int64_t* EnumInfo::ValueOf(std::string_view valueName) const {
    for (const auto& [n, v] : values) {
        if (n == valueName) return &v;
    }
    return nullptr;
}

// Where several names share a value, the first one listed wins: with {A, 0} and {B, 0}, NameOf(0)
// gives A.
const std::string* EnumInfo::NameOf(int64_t value) const {
    for (const auto& [n, v] : values) {
        if (v == value) return &n;
    }
    return nullptr;
}

TypeRegistry& TypeRegistry::Global() {
    static TypeRegistry registry;
    return registry;
}

TypeInfo& TypeRegistry::AddType(TypeInfo info) {
    auto named = byName_.find(info.name);
    if (named != byName_.end() && named->second->type != info.type) {
        log::Fatal("reflection: two types registered as '{}'", info.name);
    }
    // The entry lives on the heap and is overwritten in place when its type is registered again,
    // so a TypeInfo pointer handed out earlier stays valid. Pointers to its fields or actions do
    // not.
    auto& slot = types_[info.type];
    if (slot) {
        // Registered again: start over so fields are not listed twice.
        byName_.erase(slot->name);
        *slot = std::move(info);
    } else {
        slot = std::make_unique<TypeInfo>(std::move(info));
    }
    byName_[slot->name] = slot.get();
    return *slot;
}

// Registering an enum again empties its values, so the caller has to fill the returned entry each
// time.
EnumInfo& TypeRegistry::AddEnum(std::type_index type, std::string name) {
    auto& slot = enums_[type];
    if (!slot) slot = std::make_unique<EnumInfo>();
    slot->name = std::move(name);
    slot->values.clear();
    return *slot;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    auto it = types_.find(type);
    return it == types_.end() ? nullptr : it->second.get();
}

// Matches the exact dynamic type: an unregistered subclass of a registered component is not found.
const TypeInfo* TypeRegistry::Find(const Component& component) const {
    return Find(std::type_index(typeid(component)));
}

std::string TypeRegistry::NameOf(const Component& component) const {
    const TypeInfo* info = Find(component);
    return info ? info->name : ClassName(typeid(component));
}

std::string TypeName(const Component& component) {
    return TypeRegistry::Global().NameOf(component);
}

const EnumInfo* TypeRegistry::FindEnum(std::type_index type) const {
    auto it = enums_.find(type);
    return it == enums_.end() ? nullptr : it->second.get();
}

// The order is that of an unordered map, so nothing may depend on it.
std::vector<const TypeInfo*> TypeRegistry::Components() const {
    std::vector<const TypeInfo*> out;
    for (const auto& [type, info] : types_) {
        if (info->isComponent) out.push_back(info.get());
    }
    return out;
}

}  // namespace rg
