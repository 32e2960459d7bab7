/*
 * Makes and frees objects, passing activation and new components on to the current engine, which
 * must exist first.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"

namespace rg {

GameObject::GameObject(std::string name)
    : name_(std::move(name)),
      instanceId_(Engine::Current().NextInstanceId()),
      token_(std::make_shared<LifeToken>()),
      transform_(*this) {
    ++pathChanges_;
}

// Frees the components while the name and transform still exist for their destructors.
GameObject::~GameObject() { components_.clear(); }

void GameObject::SetActive(bool active) { Engine::Current().SetActive(*this, active); }

Component* GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    // Back pointers and ownership are set before registration, so the engine receives an attached
    // component.
    raw->gameObject_ = this;
    raw->transform_ = &transform_;
    components_.push_back(std::move(c));
    Engine::Current().RegisterComponent(raw);
    return raw;
}

}  // namespace rg
