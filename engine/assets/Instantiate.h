#pragma once
// Instantiate: a fresh object tree from a template or from a live object,
// optionally under a parent (its local pose kept). References between objects
// and components inside the tree point at the copies; references to
// anything outside it stay as they were. The whole tree is built inside one
// creation batch, so every OnCreate of the tree has run when the call returns
// (unless the caller holds an outer batch open, e.g. during a scene load).
//
// On failure nothing stays: the partial tree is freed before any of its
// components is created, and the call returns null with the one message in
// *error (or logged when error is null).
#include <concepts>
#include <memory>
#include <string>

#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace rg {

GameObject* Instantiate(const Template& tmpl, Transform* parent = nullptr,
                        std::string* error = nullptr);
GameObject* Instantiate(const std::shared_ptr<Template>& tmpl, Transform* parent = nullptr,
                        std::string* error = nullptr);
// With a world pose for the copy's root.
GameObject* Instantiate(const Template& tmpl, Vec3 position, Quat rotation,
                        Transform* parent = nullptr, std::string* error = nullptr);
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr,
                        std::string* error = nullptr);

// The copy's counterpart of `component` after copying its object.
Component* InstantiateComponent(const Component& component, Transform* parent, std::string* error);
template <std::derived_from<Component> C>
C* Instantiate(const C& component, Transform* parent = nullptr, std::string* error = nullptr) {
    return static_cast<C*>(InstantiateComponent(component, parent, error));
}

}  // namespace rg
