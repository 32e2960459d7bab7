#pragma once
// Turns a message payload (a std::any) into JSON for the message trace: null
// for no payload, numbers and booleans as such, 2- and 3-vectors as arrays,
// the payload records as objects with their field names, and references to
// scene objects as {"name": ..., "id": instance id} (null once destroyed).
// Types the foundation does not know are written as {"type": name}; a battle
// class passed by reference registers itself with RegisterObjectRef<T>().
#include <any>
#include <functional>
#include <nlohmann/json.hpp>
#include <typeindex>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace rg::game {

class PayloadJson {
  public:
    using Json = nlohmann::ordered_json;
    using Writer = std::function<Json(const std::any&)>;

    static Json ToJson(const std::any& payload);

    // Adds (or replaces) the writer of payloads holding exactly a T.
    template <class T>
    static void Register(std::function<Json(const T&)> write) {
        Writers()[std::type_index(typeid(T))] = [write](const std::any& a) {
            return write(std::any_cast<const T&>(a));
        };
    }
    // Payloads holding a T* or a Ref<T> to a component or object.
    template <class T>
    static void RegisterObjectRef() {
        Register<T*>([](T* p) { return ObjectRef(p); });
        Register<Ref<T>>([](const Ref<T>& r) { return ObjectRef(r.get()); });
    }

    static Json ObjectRef(const Component* c);
    static Json ObjectRef(const GameObject* g);
    static Json ObjectRef(const Transform* t);

  private:
    static std::unordered_map<std::type_index, Writer>& Writers();
};

}  // namespace rg::game
