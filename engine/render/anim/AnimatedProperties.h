#pragma once
// The registry of properties that clips can animate. Each property has a
// name ("localPosition"), a list of float channels ({"x", "y", "z"}; empty
// for a single float) and a resolver that, given the object a curve points
// at, returns an accessor reading and writing those channels, or an empty
// accessor when the object lacks what the property needs.
//
// A clip curve names "<property>.<channel>" or, for a single float,
// "<property>" alone. Property names may contain dots themselves
// ("Image.color.r" is property "Image.color", channel "r").
//
// Built in: localPosition, localEulerAngles, localRotation (x, y, z, w),
// localScale, position (world) and active (>= 0.5 means active). Other areas
// register their own at start-up, before any clip is bound, for example:
//
//   AnimatedProperties::RegisterComponent<Image>("Image.color", {"r", "g", "b", "a"},
//       [](Image& i, float* v) { v[0] = i.color.r; ... },
//       [](Image& i, const float* v) { i.color = {v[0], v[1], v[2], v[3]}; });
//
// Registration is not thread-safe; everything runs on the frame-loop thread.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace rg {

struct PropertyAccessor {
    // Fill / take every channel of the property, in the registered order.
    std::function<void(float* values)> read;
    std::function<void(const float* values)> write;
    explicit operator bool() const { return read && write; }
};

struct AnimatedProperty {
    std::string name;
    std::vector<std::string> channels;
    std::function<PropertyAccessor(GameObject&)> resolve;
    int channelCount() const { return channels.empty() ? 1 : int(channels.size()); }
};

class AnimatedProperties {
  public:
    using Resolver = std::function<PropertyAccessor(GameObject&)>;

    // Adds a property, or replaces the one of the same name.
    static void Register(std::string name, std::vector<std::string> channels, Resolver resolve);

    // A property stored on component T: resolves to the first T on the
    // target object and stops writing once that component is destroyed.
    template <class T, class Read, class Write>
    static void RegisterComponent(std::string name, std::vector<std::string> channels, Read read,
                                  Write write) {
        Register(std::move(name), std::move(channels),
                 [read, write](GameObject& obj) -> PropertyAccessor {
                     T* c = obj.GetComponent<T>();
                     if (!c) return {};
                     Ref<T> ref(c);
                     return {[ref, read](float* v) {
                                 if (T* t = ref.get()) read(*t, v);
                             },
                             [ref, write](const float* v) {
                                 if (T* t = ref.get()) write(*t, v);
                             }};
                 });
    }

    // Splits a curve's property string into a registered property and the
    // index of its channel; nullptr when nothing registered matches.
    static const AnimatedProperty* Find(std::string_view property, int* channel);
    // The property registered under exactly `name`, or nullptr.
    static const AnimatedProperty* Get(std::string_view name);
};

}  // namespace rg
