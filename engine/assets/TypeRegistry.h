#pragma once
// The table of reflected types: components (with a factory), value records
// and enums, each with its authored name. Filled by the per-library
// registration functions (see Reflection.h for how to declare a type).
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace rg {

class Component;
class ReadContext;
class WriteContext;
class CopyContext;

using Json = nlohmann::json;

// One authored field. The functions take a pointer to the owning value
// (the component or record itself, already cast to its own type).
struct FieldInfo {
    std::string name;
    std::function<void(void* owner, const Json& value, ReadContext& ctx)> read;
    std::function<void(const void* owner, Json& out, WriteContext& ctx)> write;
    std::function<void(void* to, const void* from, CopyContext& ctx)> copy;
};

namespace ui {
struct PointerEventData;
}

// What a content binding (a button's click, an event trigger's entry) hands
// the operation it names: the pointer event that caused it, if any, and the
// binding's authored argument.
struct ActionArgs {
    ui::PointerEventData* eventData = nullptr;
    int intArgument = 0;
    float floatArgument = 0;
    std::string stringArgument;
};

// An operation content may call by name ("OnClickClose"). The function takes
// a pointer to the owning component, already cast to its own type.
struct ActionInfo {
    std::string name;
    std::function<void(void* owner, const ActionArgs& args)> call;
};

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    bool isComponent = false;
    // Components only: makes a default-constructed one.
    std::function<std::unique_ptr<Component>()> create;
    // Components only: the component viewed as this type (null when it is not one).
    std::function<void*(Component*)> fromComponent;
    std::vector<FieldInfo> fields;
    std::vector<ActionInfo> actions;  // components only

    const FieldInfo* FindField(std::string_view fieldName) const;
    const ActionInfo* FindAction(std::string_view actionName) const;
};

struct EnumInfo {
    std::string name;
    std::vector<std::pair<std::string, int64_t>> values;  // authored order

    const int64_t* ValueOf(std::string_view valueName) const;
    const std::string* NameOf(int64_t value) const;
};

class TypeRegistry {
  public:
    TypeRegistry() = default;
    TypeRegistry(const TypeRegistry&) = delete;
    TypeRegistry& operator=(const TypeRegistry&) = delete;

    // The registry the game and the content loaders use.
    static TypeRegistry& Global();

    // Adds or replaces the entry for `info.type` (registering twice is harmless;
    // two different types under one name is a programming error and aborts).
    TypeInfo& AddType(TypeInfo info);
    EnumInfo& AddEnum(std::type_index type, std::string name);

    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;
    // The reflected type of a live component (by its dynamic type).
    const TypeInfo* Find(const Component& component) const;
    const EnumInfo* FindEnum(std::type_index type) const;
    template <class T>
    const TypeInfo* Of() const {
        return Find(std::type_index(typeid(T)));
    }
    // The name content files use for the component's type; a type no
    // content names (a test's helper, an engine-internal part) goes by its
    // C++ class name.
    std::string NameOf(const Component& component) const;
    std::vector<const TypeInfo*> Components() const;

  private:
    std::unordered_map<std::type_index, std::unique_ptr<TypeInfo>> types_;
    std::unordered_map<std::string, TypeInfo*> byName_;
    std::unordered_map<std::type_index, std::unique_ptr<EnumInfo>> enums_;
};

}  // namespace rg
