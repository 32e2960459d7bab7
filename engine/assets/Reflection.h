#pragma once
// Reflection of authored fields: how a component (or a value record, or an
// enum) tells the content loader its name, how to make one and which fields a
// template or scene file may set.
//
// HOW TO DECLARE YOUR TYPES
//
// Each library that owns components has ONE registration function that
// registers all of its types, e.g. engine/physics/PhysicsTypes.h/.cpp:
//
//     #include "engine/assets/Reflection.h"
//
//     void RegisterPhysicsTypes(rg::TypeRegistry& reg) {
//         rg::RegisterEnum<ForceMode>(reg, "ForceMode")
//             .Value("Force", ForceMode::Force)
//             .Value("Impulse", ForceMode::Impulse);
//         rg::RegisterRecord<JointLimits>(reg, "JointLimits")      // nested value record
//             .Field("min", &JointLimits::min)
//             .Field("max", &JointLimits::max);
//         rg::RegisterComponent<Rigidbody>(reg, "Rigidbody")       // name, factory
//             .Field("mass", &Rigidbody::mass)                     // float
//             .Field("isKinematic", &Rigidbody::isKinematic)       // bool
//             .Field("limits", &Rigidbody::limits)                 // JointLimits record
//             .Field("followTarget", &Rigidbody::followTarget);    // Ref<Transform>
//         rg::RegisterComponent<BoxCollider>(reg, "BoxCollider")
//             .Base<Collider>()                                    // fields of a registered base
//             .Field("size", &BoxCollider::size);                  // Vec3
//         rg::RegisterComponent<PauseUI>(reg, "PauseUI")           // operations buttons call
//             .Action("OnClickContinue", &PauseUI::OnClickContinue);
//     }
//
// (A component's .cpp may instead hold its own part as a plain function,
// `void ReflectRigidbody(rg::TypeRegistry&)`, that the library's function calls.)
//
// WHY ONE FUNCTION PER LIBRARY: our libraries are static archives, and the
// linker drops any object file nobody references, so self-registering static
// objects can silently vanish. A registration function is an ordinary call:
// whoever links the library and calls it gets every type, always. The app
// calls every library's function once at start-up (app/Run.cpp); a test calls
// the ones it needs, on TypeRegistry::Global() or on its own registry.
// Calling a registration function twice is harmless (entries are replaced).
// A type forgotten in the list shows up in `rearguard --check-content` as
// "unknown component".
//
// Field kinds (FieldCodec.h gives the JSON form of each): bool, every integer
// type, float, double, std::string, registered enums (by name or number),
// Vec2/Vec3/Vec4, Quat (also from Euler degrees), Color, Color32,
// std::vector of any kind, registered records (nested to any depth),
// Ref<GameObject>, Ref<AnyComponent>, Ref<Transform>, GameObject*,
// Transform*, AnyComponent* (object paths inside the same file; remapped to
// the copies by Instantiate) and std::shared_ptr<T> for assets and templates
// (resource paths, loaded through Resources' loader registry).
//
// Fields must be reachable by a member pointer (public, or befriend the
// registration function). For values behind a getter/setter use Property();
// properties cannot hold object references (those need a plain field).
#include <functional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/assets/FieldCodec.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/ClassName.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace rg {

template <class T>
class TypeBuilder {
  public:
    TypeBuilder(TypeRegistry& registry, TypeInfo& info) : registry_(registry), info_(info) {}

    // A field stored in a data member of T (or of one of its bases).
    template <class V, class C>
    TypeBuilder& Field(std::string name, V C::*member) {
        static_assert(std::is_base_of_v<C, T>, "the member must belong to this type or a base");
        FieldInfo f;
        f.name = std::move(name);
        f.read = [member](void* owner, const Json& j, ReadContext& ctx) {
            FieldCodec<V>::Read(j, static_cast<T*>(owner)->*member, ctx);
        };
        f.write = [member](const void* owner, Json& out, WriteContext& ctx) {
            FieldCodec<V>::Write(static_cast<const T*>(owner)->*member, out, ctx);
        };
        f.copy = [member](void* to, const void* from, CopyContext& ctx) {
            FieldCodec<V>::Copy(static_cast<T*>(to)->*member, static_cast<const T*>(from)->*member,
                                ctx);
        };
        Add(std::move(f));
        return *this;
    }

    // A value reached through a getter (callable with const T&) and a setter
    // (callable with T&, value).
    template <class Get, class Set>
    TypeBuilder& Property(std::string name, Get get, Set set) {
        using V = std::decay_t<std::invoke_result_t<Get, const T&>>;
        FieldInfo f;
        f.name = std::move(name);
        f.read = [set](void* owner, const Json& j, ReadContext& ctx) {
            V v{};
            const bool hadDeferred = ctx.hasDeferred();
            FieldCodec<V>::Read(j, v, ctx);
            if (!hadDeferred && ctx.hasDeferred())
                ctx.Fail("object references cannot be set through a property");
            std::invoke(set, *static_cast<T*>(owner), std::move(v));
        };
        f.write = [get](const void* owner, Json& out, WriteContext& ctx) {
            FieldCodec<V>::Write(std::invoke(get, *static_cast<const T*>(owner)), out, ctx);
        };
        f.copy = [get, set](void* to, const void* from, CopyContext& ctx) {
            V v{};
            FieldCodec<V>::Copy(v, std::invoke(get, *static_cast<const T*>(from)), ctx);
            std::invoke(set, *static_cast<T*>(to), std::move(v));
        };
        Add(std::move(f));
        return *this;
    }

    // An operation content binds to a UI event by name (a button's
    // "OnClickClose", an event trigger's "DragRotation"): a method taking
    // nothing, the binding's int or string argument, or the pointer event
    // (an empty one when the call has none).
    TypeBuilder& Action(std::string name, void (T::*method)()) {
        return AddAction(std::move(name),
                         [method](T& self, const ActionArgs&) { (self.*method)(); });
    }
    TypeBuilder& Action(std::string name, void (T::*method)(int)) {
        return AddAction(std::move(name),
                         [method](T& self, const ActionArgs& a) { (self.*method)(a.intArgument); });
    }
    TypeBuilder& Action(std::string name, void (T::*method)(const std::string&)) {
        return AddAction(std::move(name), [method](T& self, const ActionArgs& a) {
            (self.*method)(a.stringArgument);
        });
    }
    template <class Event>
    TypeBuilder& Action(std::string name, void (T::*method)(Event&)) {
        static_assert(std::is_same_v<Event, ui::PointerEventData>,
                      "an action takes the pointer event, an int or a string");
        return AddAction(std::move(name), [method](T& self, const ActionArgs& a) {
            Event empty;
            (self.*method)(a.eventData ? *a.eventData : empty);
        });
    }

    // An operation written as a function of the component (`call(T&)`), for
    // one method serving several names.
    template <class Call>
    requires(std::is_invocable_v<Call, T&> &&
             !std::is_member_function_pointer_v<Call>) TypeBuilder& Action(std::string name,
                                                                           Call call) {
        return AddAction(std::move(name), [call](T& self, const ActionArgs&) { call(self); });
    }

    // Takes over the fields and actions of an already registered base type B.
    template <class B>
    TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>);
        const TypeInfo* base = registry_.template Of<B>();
        if (!base) {
            log::Fatal("reflection: register {} before {}", ClassName(typeid(B)), info_.name);
        }
        for (const FieldInfo& bf : base->fields) {
            FieldInfo f = bf;
            // Owner pointers are T*; the base's functions expect B*.
            f.read = [r = bf.read](void* owner, const Json& j, ReadContext& ctx) {
                r(static_cast<B*>(static_cast<T*>(owner)), j, ctx);
            };
            f.write = [w = bf.write](const void* owner, Json& out, WriteContext& ctx) {
                w(static_cast<const B*>(static_cast<const T*>(owner)), out, ctx);
            };
            f.copy = [c = bf.copy](void* to, const void* from, CopyContext& ctx) {
                c(static_cast<B*>(static_cast<T*>(to)),
                  static_cast<const B*>(static_cast<const T*>(from)), ctx);
            };
            Add(std::move(f));
        }
        for (const ActionInfo& ba : base->actions) {
            ActionInfo a = ba;
            a.call = [c = ba.call](void* owner, const ActionArgs& args) {
                c(static_cast<B*>(static_cast<T*>(owner)), args);
            };
            AddAction(std::move(a));
        }
        return *this;
    }

    const TypeInfo& info() const { return info_; }

  private:
    // A field or action declared again under its name replaces the first.
    template <class Entry>
    static void Put(std::vector<Entry>& entries, Entry entry) {
        for (Entry& existing : entries) {
            if (existing.name == entry.name) {
                existing = std::move(entry);
                return;
            }
        }
        entries.push_back(std::move(entry));
    }
    void Add(FieldInfo f) { Put(info_.fields, std::move(f)); }
    template <class Call>
    TypeBuilder& AddAction(std::string name, Call call) {
        ActionInfo a;
        a.name = std::move(name);
        a.call = [call](void* owner, const ActionArgs& args) {
            call(*static_cast<T*>(owner), args);
        };
        AddAction(std::move(a));
        return *this;
    }
    void AddAction(ActionInfo a) { Put(info_.actions, std::move(a)); }
    TypeRegistry& registry_;
    TypeInfo& info_;
};

template <class E>
class EnumBuilder {
  public:
    explicit EnumBuilder(EnumInfo& info) : info_(info) {}
    EnumBuilder& Value(std::string name, E value) {
        info_.values.emplace_back(std::move(name), int64_t(value));
        return *this;
    }

  private:
    EnumInfo& info_;
};

// A component type: authored name, default-constructed factory, fields.
template <class T>
TypeBuilder<T> RegisterComponent(TypeRegistry& registry, std::string name) {
    static_assert(std::is_base_of_v<Component, T>, "RegisterComponent needs a Component");
    TypeInfo info;
    info.name = std::move(name);
    info.type = typeid(T);
    info.isComponent = true;
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
        info.create = [] { return std::unique_ptr<Component>(new T()); };
    }
    info.fromComponent = [](Component* c) -> void* { return dynamic_cast<T*>(c); };
    return TypeBuilder<T>(registry, registry.AddType(std::move(info)));
}

// A value record nested in fields (GPara, LocalString, ...).
template <class T>
TypeBuilder<T> RegisterRecord(TypeRegistry& registry, std::string name) {
    static_assert(std::is_class_v<T> && !std::is_base_of_v<Component, T>);
    TypeInfo info;
    info.name = std::move(name);
    info.type = typeid(T);
    return TypeBuilder<T>(registry, registry.AddType(std::move(info)));
}

// An enum read by value name or by number.
template <class E>
EnumBuilder<E> RegisterEnum(TypeRegistry& registry, std::string name) {
    static_assert(std::is_enum_v<E>);
    return EnumBuilder<E>(registry.AddEnum(typeid(E), std::move(name)));
}

}  // namespace rg
