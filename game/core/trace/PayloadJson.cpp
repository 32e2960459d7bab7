/*
 * Turns a message payload held in std::any into JSON by looking up a writer under the exact type
 * stored. The table is filled on first use with writers for plain values, vectors, payload records
 * and engine objects. ToJson runs the matching writer, or records just the type's name when there
 * is none. Engine objects pass through ObjectRef, which identifies them by name and instance id
 * instead of writing out their contents.
 */
#include "game/core/trace/PayloadJson.h"

#include <string>

#include "engine/core/ClassName.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/config/PayloadRecords.h"

namespace rg::game {

namespace {

using Json = PayloadJson::Json;

Json Vec(Vec2 v) { return Json::array({v.x, v.y}); }
Json Vec(Vec3 v) { return Json::array({v.x, v.y, v.z}); }

template <class T>
void Plain(std::unordered_map<std::type_index, PayloadJson::Writer>& w) {
    // The key and the cast must name the same type. std::any does no numeric conversion, so int,
    // unsigned and long each need an entry, and a cast to a type other than the stored one would
    // throw.
    w[std::type_index(typeid(T))] = [](const std::any& a) {
        return Json(std::any_cast<const T&>(a));
    };
}

void RegisterBuiltIns(std::unordered_map<std::type_index, PayloadJson::Writer>& w) {
    Plain<bool>(w);
    Plain<int>(w);
    Plain<unsigned>(w);
    Plain<long>(w);
    Plain<long long>(w);
    Plain<float>(w);
    Plain<double>(w);
    Plain<std::string>(w);
    // A string literal put into std::any decays to const char*, so the std::string entry would not
    // match it.
    w[typeid(const char*)] = [](const std::any& a) { return Json(std::any_cast<const char*>(a)); };
    w[typeid(Vec2)] = [](const std::any& a) { return Vec(std::any_cast<Vec2>(a)); };
    w[typeid(Vec3)] = [](const std::any& a) { return Vec(std::any_cast<Vec3>(a)); };
    w[typeid(BulletCarDamage)] = [](const std::any& a) {
        const auto& r = std::any_cast<const BulletCarDamage&>(a);
        return Json{{"carIdKey", r.carIdKey}, {"damage", r.damage}};
    };
    w[typeid(CoinsTip)] = [](const std::any& a) {
        const auto& r = std::any_cast<const CoinsTip&>(a);
        return Json{{"pos", Vec(r.pos)}, {"number", r.number}};
    };
    w[typeid(MissleInfo)] = [](const std::any& a) {
        const auto& r = std::any_cast<const MissleInfo&>(a);
        return Json{{"id", r.id}, {"pos", Vec(r.pos)}};
    };
    w[typeid(DecalInfo)] = [](const std::any& a) {
        const auto& r = std::any_cast<const DecalInfo&>(a);
        Json renderers = Json::array();
        // A missing renderer adds a null instead of being skipped, so the array keeps the length
        // and order of the list.
        for (const auto& m : r.listRenderers) renderers.push_back(PayloadJson::ObjectRef(m.get()));
        return Json{{"listRenderers", renderers},
                    {"normalDir", Vec(r.normalDir)},
                    {"position", Vec(r.position)},
                    {"parentTran", PayloadJson::ObjectRef(r.parentTran.get())}};
    };
    w[typeid(Transform*)] = [](const std::any& a) {
        return PayloadJson::ObjectRef(std::any_cast<Transform*>(a));
    };
    // A Ref and a raw pointer are different stored types, so each has its own entry although both
    // give the same JSON.
    w[typeid(Ref<Transform>)] = [](const std::any& a) {
        return PayloadJson::ObjectRef(std::any_cast<const Ref<Transform>&>(a).get());
    };
    w[typeid(GameObject*)] = [](const std::any& a) {
        return PayloadJson::ObjectRef(std::any_cast<GameObject*>(a));
    };
    w[typeid(Ref<GameObject>)] = [](const std::any& a) {
        return PayloadJson::ObjectRef(std::any_cast<const Ref<GameObject>&>(a).get());
    };
    // The lookup ignores inheritance: a payload stored as MeshRenderer* does not match this entry
    // and needs one of its own to be written as an object.
    w[typeid(Component*)] = [](const std::any& a) {
        return PayloadJson::ObjectRef(std::any_cast<Component*>(a));
    };
    w[typeid(Ref<Component>)] = [](const std::any& a) {
        return PayloadJson::ObjectRef(std::any_cast<const Ref<Component>&>(a).get());
    };
}

}  // namespace

std::unordered_map<std::type_index, PayloadJson::Writer>& PayloadJson::Writers() {
    // The initialiser runs once, on the first call. The map is returned by mutable reference, so a
    // writer added or replaced through it applies to later ToJson calls.
    static std::unordered_map<std::type_index, Writer> writers = [] {
        std::unordered_map<std::type_index, Writer> w;
        RegisterBuiltIns(w);
        return w;
    }();
    return writers;
}

PayloadJson::Json PayloadJson::ToJson(const std::any& payload) {
    // A message posted without data gets a JSON null, which keeps it distinct from a payload of
    // unregistered type.
    if (!payload.has_value()) return nullptr;
    const auto& writers = Writers();
    if (auto it = writers.find(std::type_index(payload.type())); it != writers.end()) {
        return it->second(payload);
    }
    return Json{{"type", DemangledName(payload.type())}};
}

// Raw pointers in payloads are only written while the poster holds a live
// object (posting happens on the frame thread, before any deferred destroy).
PayloadJson::Json PayloadJson::ObjectRef(const Component* c) {
    // The order of the tests matters, as each guards the next, and the name and id are read only
    // once the object is known to be alive.
    if (!c || !c->lifeToken() || !c->lifeToken()->alive) return nullptr;
    return Json{{"name", c->gameObject().name()}, {"id", c->GetInstanceID()}};
}

PayloadJson::Json PayloadJson::ObjectRef(const GameObject* g) {
    if (!g || !g->lifeToken() || !g->lifeToken()->alive) return nullptr;
    return Json{{"name", g->name()}, {"id", g->GetInstanceID()}};
}

// A transform is written as its game object, so the id is that object's and not the component's
// own. Transform and GameObject payloads for one object therefore look the same in the trace.
PayloadJson::Json PayloadJson::ObjectRef(const Transform* t) {
    return t ? ObjectRef(&t->gameObject()) : Json(nullptr);
}

}  // namespace rg::game
