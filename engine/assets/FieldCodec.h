#pragma once
// How each kind of authored field is read from JSON, written back and
// copied by Instantiate. FieldCodec<V> is chosen at compile time from the
// field's C++ type; records and enums are looked up in the registry at run
// time, so they may be registered in any order.
//
// JSON forms (see content/README.md):
//   bool true/false; integers; floats; strings;
//   enums "NAME" or a number; Vec2/3/4 [x, y(, z(, w))];
//   Quat [x, y, z] Euler degrees, [x, y, z, w] or {"euler": [x, y, z]};
//   Color [r, g, b(, a)] in 0..1 or "#RRGGBB(AA)"; Color32 [0..255 x3-4] or "#RRGGBB(AA)";
//   std::vector [ ... ]; records { "field": value, ... };
//   Ref<GameObject> / Ref<SomeComponent> / Ref<Transform> / Transform* etc.
//     "Root/Child/Leaf" (object path inside the same file) or null;
//   std::shared_ptr<T> (assets, templates) "Folder/Name" (resource path) or null.
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/assets/ContentError.h"
#include "engine/assets/FieldContext.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace rg {

namespace codec {

// "a string", "a number", ... for "expected X, got Y" messages.
std::string KindOf(const Json& j);
[[noreturn]] void Expected(ReadContext& ctx, std::string_view what, const Json& got);
double ReadNumber(const Json& j, ReadContext& ctx);
// Floats (N = 2..4) from a JSON array of exactly N numbers.
void ReadFloats(const Json& j, float* out, size_t n, ReadContext& ctx, std::string_view what);
Quat ReadQuat(const Json& j, ReadContext& ctx);
Color ReadColor(const Json& j, ReadContext& ctx);
Color32 ReadColor32(const Json& j, ReadContext& ctx);
int64_t ReadEnum(const Json& j, std::type_index type, ReadContext& ctx);
Json WriteEnum(int64_t value, std::type_index type, WriteContext& ctx);
void ReadRecord(const Json& j, void* record, std::type_index type, ReadContext& ctx);
void WriteRecord(const void* record, std::type_index type, Json& out, WriteContext& ctx);
void CopyRecord(void* to, const void* from, std::type_index type, CopyContext& ctx);
// Object references: the path string (or null) of a reference field.
void ReadObjectPath(const Json& j, ReadContext& ctx, std::string& path, bool& isNull);
Json WriteObjectRef(const GameObject* target, WriteContext& ctx);

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

// The types an object reference may name.
template <class T>
inline constexpr bool kReferable = std::is_same_v<T, GameObject> || std::is_same_v<T, Transform> ||
                                   std::is_base_of_v<Component, T>;

template <class T>
T* Pick(GameObject& g) {
    if constexpr (std::is_same_v<T, GameObject>) {
        return &g;
    } else if constexpr (std::is_same_v<T, Transform>) {
        return &g.transform();
    } else {
        return g.GetComponent<T>();
    }
}
template <class T>
const GameObject* OwnerOf(const T* t) {
    if (!t) return nullptr;
    if constexpr (std::is_same_v<T, GameObject>) {
        return t;
    } else {
        return &t->gameObject();
    }
}
template <class T>
T* Remap(T* t, CopyContext& ctx) {
    if (!t) return nullptr;
    if constexpr (std::is_same_v<T, GameObject>) {
        return ctx.Object(t);
    } else if constexpr (std::is_same_v<T, Transform>) {
        return &ctx.Object(&t->gameObject())->transform();
    } else {
        return dynamic_cast<T*>(ctx.ComponentOf(t));
    }
}
// Reads a reference whose target is set through `assign(T*)` once the tree exists.
template <class T, class Set>
void ReadRef(const Json& j, ReadContext& ctx, Set assign) {
    std::string path;
    bool isNull = false;
    ReadObjectPath(j, ctx, path, isNull);
    if (isNull) {
        assign(nullptr);
        return;
    }
    ctx.DeferObjectRef(std::move(path), [assign](GameObject& g, ReadContext& c) {
        T* t = Pick<T>(g);
        if (!t) c.Fail("object '" + g.name() + "' has no component of the referenced type");
        assign(t);
    });
}

}  // namespace codec

// Records: any class registered with RegisterRecord. Other kinds specialise below.
template <class V, class Enable = void>
struct FieldCodec {
    static_assert(std::is_class_v<V>, "this field kind cannot be reflected");
    static void Read(const Json& j, V& v, ReadContext& ctx) {
        codec::ReadRecord(j, &v, typeid(V), ctx);
    }
    static void Write(const V& v, Json& out, WriteContext& ctx) {
        codec::WriteRecord(&v, typeid(V), out, ctx);
    }
    static void Copy(V& to, const V& from, CopyContext& ctx) {
        if constexpr (std::is_copy_assignable_v<V>) to = from;  // keeps unreflected members
        codec::CopyRecord(&to, &from, typeid(V), ctx);
    }
};

template <>
struct FieldCodec<bool> {
    static void Read(const Json& j, bool& v, ReadContext& ctx) {
        if (!j.is_boolean()) codec::Expected(ctx, "a boolean", j);
        v = j.get<bool>();
    }
    static void Write(bool v, Json& out, WriteContext&) { out = v; }
    static void Copy(bool& to, bool from, CopyContext&) { to = from; }
};

template <class V>
struct FieldCodec<V, std::enable_if_t<std::is_integral_v<V> && !std::is_same_v<V, bool>>> {
    static void Read(const Json& j, V& v, ReadContext& ctx) {
        const double d = codec::ReadNumber(j, ctx);
        if (std::floor(d) != d) codec::Expected(ctx, "an integer", j);
        if (d < double(std::numeric_limits<V>::lowest()) ||
            d > double(std::numeric_limits<V>::max()))
            ctx.Fail("integer " + j.dump() + " is out of range");
        v = j.is_number_float() ? V(d) : j.get<V>();
    }
    static void Write(V v, Json& out, WriteContext&) { out = v; }
    static void Copy(V& to, V from, CopyContext&) { to = from; }
};

template <class V>
struct FieldCodec<V, std::enable_if_t<std::is_floating_point_v<V>>> {
    static void Read(const Json& j, V& v, ReadContext& ctx) { v = V(codec::ReadNumber(j, ctx)); }
    static void Write(V v, Json& out, WriteContext&) { out = v; }
    static void Copy(V& to, V from, CopyContext&) { to = from; }
};

template <class V>
struct FieldCodec<V, std::enable_if_t<std::is_enum_v<V>>> {
    static void Read(const Json& j, V& v, ReadContext& ctx) {
        v = V(codec::ReadEnum(j, typeid(V), ctx));
    }
    static void Write(V v, Json& out, WriteContext& ctx) {
        out = codec::WriteEnum(int64_t(v), typeid(V), ctx);
    }
    static void Copy(V& to, V from, CopyContext&) { to = from; }
};

template <>
struct FieldCodec<std::string> {
    static void Read(const Json& j, std::string& v, ReadContext& ctx) {
        if (!j.is_string()) codec::Expected(ctx, "a string", j);
        v = j.get<std::string>();
    }
    static void Write(const std::string& v, Json& out, WriteContext&) { out = v; }
    static void Copy(std::string& to, const std::string& from, CopyContext&) { to = from; }
};

template <glm::length_t N>
struct FieldCodec<glm::vec<N, float, glm::defaultp>> {
    using V = glm::vec<N, float, glm::defaultp>;
    static void Read(const Json& j, V& v, ReadContext& ctx) {
        codec::ReadFloats(j, &v[0], N, ctx, "an array of " + std::to_string(N) + " numbers");
    }
    static void Write(const V& v, Json& out, WriteContext&) {
        out = Json::array();
        for (glm::length_t i = 0; i < N; ++i) out.push_back(v[i]);
    }
    static void Copy(V& to, const V& from, CopyContext&) { to = from; }
};

template <>
struct FieldCodec<Quat> {
    static void Read(const Json& j, Quat& v, ReadContext& ctx) { v = codec::ReadQuat(j, ctx); }
    static void Write(const Quat& v, Json& out, WriteContext&) { out = {v.x, v.y, v.z, v.w}; }
    static void Copy(Quat& to, const Quat& from, CopyContext&) { to = from; }
};

template <>
struct FieldCodec<Color> {
    static void Read(const Json& j, Color& v, ReadContext& ctx) { v = codec::ReadColor(j, ctx); }
    static void Write(const Color& v, Json& out, WriteContext&) { out = {v.r, v.g, v.b, v.a}; }
    static void Copy(Color& to, const Color& from, CopyContext&) { to = from; }
};

template <>
struct FieldCodec<Color32> {
    static void Read(const Json& j, Color32& v, ReadContext& ctx) {
        v = codec::ReadColor32(j, ctx);
    }
    static void Write(const Color32& v, Json& out, WriteContext&) { out = {v.r, v.g, v.b, v.a}; }
    static void Copy(Color32& to, const Color32& from, CopyContext&) { to = from; }
};

template <class E, class A>
struct FieldCodec<std::vector<E, A>> {
    using V = std::vector<E, A>;
    static void Read(const Json& j, V& v, ReadContext& ctx) {
        if (!j.is_array()) codec::Expected(ctx, "an array", j);
        // Sized first and filled in place: deferred references keep pointing
        // at their element.
        v.clear();
        v.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            ctx.PushIndex(i);
            if constexpr (std::is_same_v<E, bool>) {
                bool b = false;
                FieldCodec<bool>::Read(j[i], b, ctx);
                v[i] = b;
            } else {
                FieldCodec<E>::Read(j[i], v[i], ctx);
            }
            ctx.PopField();
        }
    }
    static void Write(const V& v, Json& out, WriteContext& ctx) {
        out = Json::array();
        for (size_t i = 0; i < v.size(); ++i) {
            Json e;
            if constexpr (std::is_same_v<E, bool>) {
                e = bool(v[i]);
            } else {
                FieldCodec<E>::Write(v[i], e, ctx);
            }
            out.push_back(std::move(e));
        }
    }
    static void Copy(V& to, const V& from, CopyContext& ctx) {
        if constexpr (std::is_same_v<E, bool>) {
            to = from;
        } else {
            to.clear();
            to.resize(from.size());
            for (size_t i = 0; i < from.size(); ++i) FieldCodec<E>::Copy(to[i], from[i], ctx);
        }
    }
};

// Weak handles to objects, transforms and components of the same file.
template <class T>
struct FieldCodec<Ref<T>, std::enable_if_t<codec::kReferable<T>>> {
    static void Read(const Json& j, Ref<T>& v, ReadContext& ctx) {
        Ref<T>* slot = &v;
        codec::ReadRef<T>(j, ctx, [slot](T* t) { *slot = Ref<T>(t); });
    }
    static void Write(const Ref<T>& v, Json& out, WriteContext& ctx) {
        out = codec::WriteObjectRef(codec::OwnerOf<T>(v.get()), ctx);
    }
    static void Copy(Ref<T>& to, const Ref<T>& from, CopyContext& ctx) {
        to = Ref<T>(codec::Remap<T>(from.get(), ctx));
    }
};

// Plain pointers to objects, transforms and components of the same file.
template <class T>
struct FieldCodec<T*, std::enable_if_t<codec::kReferable<T>>> {
    static void Read(const Json& j, T*& v, ReadContext& ctx) {
        T** slot = &v;
        codec::ReadRef<T>(j, ctx, [slot](T* t) { *slot = t; });
    }
    static void Write(T* v, Json& out, WriteContext& ctx) {
        out = codec::WriteObjectRef(codec::OwnerOf<T>(v), ctx);
    }
    static void Copy(T*& to, T* from, CopyContext& ctx) { to = codec::Remap<T>(from, ctx); }
};

// Assets and templates by resource path, through the loader registry.
template <class T>
struct FieldCodec<std::shared_ptr<T>> {
    static void Read(const Json& j, std::shared_ptr<T>& v, ReadContext& ctx) {
        if (j.is_null()) {
            v.reset();
            return;
        }
        if (!j.is_string()) codec::Expected(ctx, "a resource path string or null", j);
        v = std::static_pointer_cast<T>(
            ctx.LoadAsset(std::type_index(typeid(std::remove_const_t<T>)), j.get<std::string>()));
    }
    static void Write(const std::shared_ptr<T>& v, Json& out, WriteContext& ctx) {
        if (!v) {
            out = nullptr;
            return;
        }
        std::string path = ctx.AssetPath(v.get());
        if (path.empty()) ctx.Fail("the asset was not loaded from a resource path");
        out = std::move(path);
    }
    static void Copy(std::shared_ptr<T>& to, const std::shared_ptr<T>& from, CopyContext&) {
        to = from;
    }
};

}  // namespace rg
