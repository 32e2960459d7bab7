/*
 * Keeps one table of properties that can be read and written as arrays of floats, seeded with the
 * transform properties and the active flag. Register adds or replaces entries, Find and Get search
 * by name, and the resolver of the entry found then binds it to one object. Find and Get return
 * pointers into the table's vector, so registration must be finished before anyone keeps one:
 * adding an entry can move the storage.
 */
#include "engine/render/anim/AnimatedProperties.h"

#include <algorithm>

#include "engine/core/Transform.h"

namespace rg {

namespace {

// Transform properties hold a Ref to the object: a destroyed target is skipped.
template <class Read, class Write>
AnimatedProperties::Resolver TransformProperty(Read read, Write write) {
    // Works in two stages: the outer lambda runs once per resolved object and returns the pair of
    // accessors, which look the object up again through the Ref on each call.
    return [read, write](GameObject& obj) -> PropertyAccessor {
        Ref<GameObject> ref(&obj);
        return {[ref, read](float* v) {
                    if (GameObject* g = ref.get()) read(g->transform(), v);
                },
                [ref, write](const float* v) {
                    if (GameObject* g = ref.get()) write(g->transform(), v);
                }};
    };
}

void Put(float* v, Vec3 p) { v[0] = p.x, v[1] = p.y, v[2] = p.z; }
Vec3 Get3(const float* v) { return {v[0], v[1], v[2]}; }

std::vector<AnimatedProperty> BuiltIns() {
    const std::vector<std::string> xyz{"x", "y", "z"};
    std::vector<AnimatedProperty> out;
    out.push_back(
        {"localPosition", xyz,
         TransformProperty([](Transform& t, float* v) { Put(v, t.localPosition()); },
                           [](Transform& t, const float* v) { t.SetLocalPosition(Get3(v)); })});
    out.push_back(
        {"position", xyz,
         TransformProperty([](Transform& t, float* v) { Put(v, t.position()); },
                           [](Transform& t, const float* v) { t.SetPosition(Get3(v)); })});
    out.push_back(
        {"localEulerAngles", xyz,
         TransformProperty([](Transform& t, float* v) { Put(v, t.localEulerAngles()); },
                           [](Transform& t, const float* v) { t.SetLocalEulerAngles(Get3(v)); })});
    // The channels end with w, but the quaternion constructor in the writer takes w first, hence
    // v[3] leads.
    out.push_back({"localRotation",
                   {"x", "y", "z", "w"},
                   TransformProperty(
                       [](Transform& t, float* v) {
                           const Quat q = t.localRotation();
                           v[0] = q.x, v[1] = q.y, v[2] = q.z, v[3] = q.w;
                       },
                       [](Transform& t, const float* v) {
                           // Channels blended one by one leave a non-unit
                           // quaternion; the transform normalises it.
                           const Quat q(v[3], v[0], v[1], v[2]);
                           // A near-zero quaternion has no direction to normalise, so the current
                           // rotation stays. Blending q and -q half and half gives such a case:
                           // (0, 0, 0, 0).
                           if (glm::dot(q, q) > 1e-12f) t.SetLocalRotation(q);
                       })});
    out.push_back(
        {"localScale", xyz,
         TransformProperty([](Transform& t, float* v) { Put(v, t.localScale()); },
                           [](Transform& t, const float* v) { t.SetLocalScale(Get3(v)); })});
    out.push_back({"active", {}, [](GameObject& obj) -> PropertyAccessor {
                       Ref<GameObject> ref(&obj);
                       return {[ref](float* v) {
                                   if (GameObject* g = ref.get())
                                       v[0] = g->activeSelf() ? 1.f : 0.f;
                               },
                               [ref](const float* v) {
                                   GameObject* g = ref.get();
                                   const bool on = v[0] >= 0.5f;
                                   // Calls SetActive only on a change, so a curve that stays at 1
                                   // does not repeat it.
                                   if (g && g->activeSelf() != on) g->SetActive(on);
                               }};
                   }});
    return out;
}

std::vector<AnimatedProperty>& Table() {
    // Built on first use, so a Register call made during static initialisation still finds the
    // built-ins in place.
    static std::vector<AnimatedProperty> table = BuiltIns();
    return table;
}

const AnimatedProperty* FindExact(std::string_view name) {
    for (const AnimatedProperty& p : Table()) {
        if (p.name == name) return &p;
    }
    return nullptr;
}

}  // namespace

void AnimatedProperties::Register(std::string name, std::vector<std::string> channels,
                                  Resolver resolve) {
    auto& table = Table();
    auto it = std::find_if(table.begin(), table.end(),
                           [&](const AnimatedProperty& p) { return p.name == name; });
    // Built after the search, because the search still reads name, which is moved from here.
    AnimatedProperty entry{std::move(name), std::move(channels), std::move(resolve)};
    if (it != table.end()) {
        *it = std::move(entry);
    } else {
        table.push_back(std::move(entry));
    }
}

const AnimatedProperty* AnimatedProperties::Find(std::string_view property, int* channel) {
    // A single-float property named in full.
    if (const AnimatedProperty* p = FindExact(property); p && p->channels.empty()) {
        if (channel) *channel = 0;
        return p;
    }
    // "localPosition.y" splits at index 13 into "localPosition" and "y", giving channel 1.
    // "localPosition" alone has channels but names none; it holds no dot and gives null.
    const size_t dot = property.rfind('.');
    if (dot == std::string_view::npos) return nullptr;
    const AnimatedProperty* p = FindExact(property.substr(0, dot));
    if (!p) return nullptr;
    const std::string_view ch = property.substr(dot + 1);
    // A single-float property has no channels to match, so "active.x" ends in null with *channel
    // untouched.
    for (size_t i = 0; i < p->channels.size(); ++i) {
        if (p->channels[i] == ch) {
            if (channel) *channel = int(i);
            return p;
        }
    }
    return nullptr;
}

const AnimatedProperty* AnimatedProperties::Get(std::string_view name) { return FindExact(name); }

}  // namespace rg
