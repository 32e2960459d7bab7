#pragma once
// Base of every behaviour attached to a GameObject. The engine calls the
// lifecycle hooks in the frame order of Engine::Tick; components start
// coroutines and delayed calls that stop with them.
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>

#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"

namespace rg {

class GameObject;
class Transform;
struct Contact;  // defined by the physics layer

// Identifies a delayed call by the member function it calls.
struct CallKey {
    std::array<unsigned char, 16> bytes{};
    bool operator==(const CallKey&) const = default;
    template <class M>
    static CallKey Of(M member) {
        static_assert(sizeof(M) <= 16, "member pointer too large");
        CallKey k;
        std::memcpy(k.bytes.data(), &member, sizeof(M));
        return k;
    }
};

class Component {
  public:
    Component();
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const { return *transform_; }
    int GetInstanceID() const { return instanceId_; }
    const LifeTokenPtr& lifeToken() const { return token_; }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // Lifecycle hooks.
    virtual void OnCreate() {}
    virtual void Start() {}
    // The frame hooks a component leaves alone mark themselves unused the
    // first time they run, so the engine's per-frame passes skip them.
    virtual void Update() { runsUpdate_ = false; }
    virtual void FixedUpdate() { runsFixedUpdate_ = false; }
    virtual void LateUpdate() { runsLateUpdate_ = false; }
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(const Contact&) {}
    virtual void OnCollisionEnter(const Contact&) {}

    // Coroutines run until they finish, are stopped, or the object is
    // destroyed or deactivated.
    CoroutineId StartCoroutine(Coroutine coroutine);
    void StopCoroutine(CoroutineId id);
    void StopAllCoroutines();

    // Delayed calls in game time, named by the member function they call.
    template <class T>
    void CallLater(void (T::*method)(), float seconds) {
        ScheduleCall(
            CallKey::Of(method), [this, method] { (static_cast<T*>(this)->*method)(); }, seconds,
            -1.0f);
    }
    template <class T>
    void CallRepeating(void (T::*method)(), float delay, float rate) {
        ScheduleCall(
            CallKey::Of(method), [this, method] { (static_cast<T*>(this)->*method)(); }, delay,
            rate);
    }
    template <class T>
    void CancelCall(void (T::*method)()) {
        CancelCallKey(CallKey::Of(method));
    }
    void CancelAllCalls();
    template <class T>
    bool IsCallPending(void (T::*method)()) const {
        return IsKeyPending(CallKey::Of(method));
    }
    bool IsAnyCallPending() const;

    // Shorthands for the owner's components.
    template <class T>
    T* GetComponent() const;

  protected:
    // A component whose Update has nothing to do until something is done to
    // it marks itself idle: the Update pass then passes over it, in its
    // place, until it clears the mark (cleared by a hook earlier in the same
    // pass, it still runs in that pass).
    void SetUpdateIdle(bool idle) { updateIdle_ = idle; }

  private:
    friend class Engine;
    friend class EnabledLists;
    friend class GameObject;
    void ScheduleCall(CallKey key, std::function<void()> fn, float delay, float rate);
    void CancelCallKey(CallKey key);
    bool IsKeyPending(CallKey key) const;

    GameObject* gameObject_ = nullptr;
    Transform* transform_ = nullptr;  // its object's, kept at hand: asked every frame
    LifeTokenPtr token_;
    int instanceId_ = 0;
    size_t engineIndex_ = 0;
    bool enabled_ = true;
    bool created_ = false;        // OnCreate has run
    bool started_ = false;        // Start has run
    bool startQueued_ = false;    // waiting in the start pass
    bool enabledCalled_ = false;  // OnEnable ran without a matching OnDisable
    bool runsUpdate_ = true;      // cleared by the empty hooks above
    bool runsFixedUpdate_ = true;
    bool runsLateUpdate_ = true;
    bool updateIdle_ = false;  // see SetUpdateIdle
    // Its places in the engine's lists of components to call each frame
    // (kUnlisted once a hook turns out empty, or the component is freed).
    static constexpr uint32_t kUnlisted = UINT32_MAX;
    uint32_t updateSlot_ = kUnlisted;
    uint32_t fixedUpdateSlot_ = kUnlisted;
    uint32_t lateUpdateSlot_ = kUnlisted;
    uint64_t listMask_ = 0;  // the engine's per-type lists it belongs to when enabled
};

}  // namespace rg
