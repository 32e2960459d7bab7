/*
 * Connects a component to the running engine. Enabling and disabling fire hooks here, while
 * coroutines and delayed calls are passed on with the component as their owner, so the engine can
 * find and stop them by owner. These calls need a current engine.
 */
#include "engine/core/Component.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace rg {

Component::Component() : token_(std::make_shared<LifeToken>()) {}
Component::~Component() = default;

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Before OnCreate, or on an inactive object, only the flag changes; Engine::Awaken reads it
    // when the object becomes active.
    if (!created_ || !gameObject_->activeInHierarchy()) return;
    Engine& engine = Engine::Current();
    if (enabled) {
        engine.CallOnEnable(this);
        engine.QueueStart(this);
    } else {
        engine.CallOnDisable(this);
    }
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy();
}

CoroutineId Component::StartCoroutine(Coroutine coroutine) {
    return Engine::Current().StartCoroutine(this, std::move(coroutine));
}
void Component::StopCoroutine(CoroutineId id) { Engine::Current().StopCoroutine(this, id); }
void Component::StopAllCoroutines() { Engine::Current().StopAllCoroutines(this); }

void Component::ScheduleCall(CallKey key, std::function<void()> fn, float delay, float rate) {
    Engine::Current().ScheduleCall(this, key, std::move(fn), delay, rate);
}
void Component::CancelCallKey(CallKey key) { Engine::Current().CancelCalls(this, &key); }
// A null key matches every call of this component, whichever method it names.
void Component::CancelAllCalls() { Engine::Current().CancelCalls(this, nullptr); }
bool Component::IsKeyPending(CallKey key) const {
    return Engine::Current().IsCallPending(this, &key);
}
bool Component::IsAnyCallPending() const { return Engine::Current().IsCallPending(this, nullptr); }

}  // namespace rg
