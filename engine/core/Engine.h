#pragma once
// The runtime: owns scenes and objects, runs the frame loop and keeps time.
// One Engine is current at a time (the app's, or a test's own); the static
// facades (Time, Random, the free functions below) reach it.
//
// Frame order of Tick():
//   pending scene load -> start pass -> fixed steps (FixedUpdate, systems'
//   FixedStep: physics and contacts) -> Update -> coroutines waiting on time
//   or conditions -> delayed calls -> LateUpdate -> systems' Render ->
//   end-of-frame coroutines -> deferred and delayed destroys.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EnabledLists.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace rg {

// Engine areas that take part in the frame (physics, render, audio).
class EngineSystem {
  public:
    virtual ~EngineSystem() = default;
    virtual void FixedStep(float /*dt*/) {}
    virtual void Render() {}
    // Called when an object is about to be freed (after OnDestroy).
    virtual void OnObjectDestroyed(GameObject& /*obj*/) {}
    // The engine is being destroyed while the system is still added: the
    // system must not reach for it again (e.g. to remove itself).
    virtual void OnEngineDestroyed() {}
};

class Engine {
  public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static Engine* TryCurrent();

    // Runs one frame of `realDeltaTime` seconds.
    void Tick(float realDeltaTime);

    TimeState& time() { return time_; }
    RandomSource& random() { return random_; }
    SceneManager& scenes() { return scenes_; }
    Scene& activeScene() { return *activeScene_; }
    Scene& persistentScene() { return *persistentScene_; }

    void AddSystem(EngineSystem* system);
    void RemoveSystem(EngineSystem* system);
    template <class T>
    T* GetSystem() const {
        for (auto* s : systems_) {
            if (auto* t = dynamic_cast<T*>(s)) return t;
        }
        return nullptr;
    }

    // Objects.
    GameObject* CreateObject(std::string name, Transform* parent = nullptr);
    void Destroy(GameObject* obj, float delaySeconds = 0);
    void Destroy(Component* component);
    void DestroyImmediate(GameObject* obj);
    void DontDestroyOnLoad(GameObject* obj);
    std::vector<GameObject*> AllObjects(bool includeInactive = false) const;

    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (Component* c : components_) {
            if (!c || (!includeInactive && !c->gameObject().activeInHierarchy())) continue;
            if (auto* t = dynamic_cast<T*>(c)) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Component* c : components_) {
            if (!c || (!includeInactive && !c->gameObject().activeInHierarchy())) continue;
            if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
        }
        return out;
    }
    GameObject* FindObjectByName(std::string_view name) const;

    // The enabled T components on active objects, in creation order, from a
    // list the engine keeps up to date (see EnabledLists): what
    // FindObjectsOfType<T>() would find and keep enabled, without a scan.
    template <class T>
    EnabledRange<T> Enabled() {
        return EnabledRange<T>(enabledLists_.Get(EnabledLists::KindOf<T>(), components_));
    }
    // Whether `c` is a T (or derives from one), without a dynamic_cast.
    template <class T>
    bool Is(const Component& c) {
        return enabledLists_.Is(EnabledLists::KindOf<T>(), c, components_);
    }

    // The first T of `obj` (as obj.GetComponent<T>()), told apart by type
    // bits: for walks up the hierarchy that run every frame.
    template <class T>
    T* FirstOf(const GameObject& obj) {
        for (const auto& c : obj.components()) {
            if (Is<T>(*c)) return static_cast<T*>(c.get());
        }
        return nullptr;
    }

    // Calls visit(object) for every object of the active scene, then of the
    // persistent one, in creation order (inactive ones only when asked),
    // until it returns false. Nothing may be created or freed meanwhile.
    template <class F>
    void ForEachObject(bool includeInactive, F&& visit) const {
        for (const Scene* s : {activeScene_.get(), persistentScene_.get()}) {
            for (const auto& o : s->objects_) {
                if (o && (includeInactive || o->activeInHierarchy()) && !visit(o.get())) return;
            }
        }
    }

    // While a creation batch is open, new components wait; when the outermost
    // batch closes, every waiting component gets OnCreate then OnEnable, in
    // the order it was added. Content loaders open one around a whole tree.
    void BeginCreationBatch() { ++batchDepth_; }
    void EndCreationBatch();

    int NextInstanceId() { return ++lastInstanceId_; }
    size_t liveComponentCount() const { return liveComponents_; }

  private:
    friend class Component;
    friend class GameObject;
    friend class Transform;
    friend class SceneManager;

    struct CoroutineEntry {
        CoroutineId id;
        Component* owner;
        LifeTokenPtr token;
        Coroutine::Handle handle;
    };
    struct DelayedCall {
        Component* owner;
        LifeTokenPtr token;
        CallKey key;
        std::function<void()> fn;
        double due;
        float rate;  // < 0: once
        bool cancelled = false;
        int frame = 0;  // scheduled in this frame: runs from the next one on
    };
    struct DelayedDestroy {
        Ref<GameObject> obj;
        double due;
    };

    // The started components that may still do something in one frame
    // hook, in creation order. A component joins when it starts (pooled and
    // hidden objects that never start cost the passes nothing) and leaves
    // when the pass finds its hook empty or when it is freed; the gaps close
    // at the end of a frame once they are a share of the list (SlotGaps.h).
    template <class Pass>
    struct HookList {
        std::vector<Component*> items;
        size_t gaps = 0;

        // Takes in components started since the last pass, in creation order.
        void Join(const std::vector<Component*>& started);
        void Drop(Component* c);
        void Compact();
        // Calls the hook of every enabled and active component listed when
        // the pass begins.
        void Run();
    };

    void RegisterComponent(Component* c);
    void Awaken(Component* c);
    // OnEnable / OnDisable, unless already in that state, keeping the
    // per-type lists in step.
    void CallOnEnable(Component* c);
    void CallOnDisable(Component* c);
    void QueueStart(Component* c);
    void RunStartPass();
    void RunFixedSteps();
    void RunCoroutines(bool endOfFrame);
    void RunDelayedCalls();
    void RunDestroys();
    void Compact();
    void SetActive(GameObject& obj, bool active);
    void OnParentChanged(GameObject& obj);
    void RefreshHierarchy(GameObject& obj, bool parentActive);
    void MoveToScene(GameObject& obj, Scene& scene);
    void FreeObjectTree(GameObject* obj);
    void DestroyComponentNow(Component* c);
    // Takes a freed component out of every list of the engine's.
    void Unlist(Component* c);
    void UnloadActiveScene(std::unique_ptr<Scene> next);

    CoroutineId StartCoroutine(Component* owner, Coroutine coroutine);
    void StopCoroutine(Component* owner, CoroutineId id);
    void StopAllCoroutines(const Component* owner);
    void ScheduleCall(Component* owner, CallKey key, std::function<void()> fn, float delay,
                      float rate);
    void CancelCalls(const Component* owner, const CallKey* key);
    bool IsCallPending(const Component* owner, const CallKey* key) const;

    TimeState time_;
    RandomSource random_;
    SceneManager scenes_;
    std::unique_ptr<Scene> activeScene_;
    std::unique_ptr<Scene> persistentScene_;
    std::vector<EngineSystem*> systems_;

    // Every live component, creation order; a freed one leaves a null slot
    // until enough gaps are closed (SlotGaps.h).
    std::vector<Component*> components_;
    EnabledLists enabledLists_;
    // What a pass reads of each listed component: its place in the list,
    // whether its hook turned out empty, whether it is idle (null: never),
    // and the hook. Known at compile time, so a pass calls each hook
    // directly.
    struct UpdatePass {
        static constexpr uint32_t Component::*slot = &Component::updateSlot_;
        static constexpr bool Component::*runs = &Component::runsUpdate_;
        static constexpr bool Component::*idle = &Component::updateIdle_;
        static void Call(Component& c) { c.Update(); }
    };
    struct FixedUpdatePass {
        static constexpr uint32_t Component::*slot = &Component::fixedUpdateSlot_;
        static constexpr bool Component::*runs = &Component::runsFixedUpdate_;
        static constexpr bool Component::*idle = nullptr;
        static void Call(Component& c) { c.FixedUpdate(); }
    };
    struct LateUpdatePass {
        static constexpr uint32_t Component::*slot = &Component::lateUpdateSlot_;
        static constexpr bool Component::*runs = &Component::runsLateUpdate_;
        static constexpr bool Component::*idle = nullptr;
        static void Call(Component& c) { c.LateUpdate(); }
    };
    HookList<UpdatePass> updaters_;
    HookList<FixedUpdatePass> fixedUpdaters_;
    HookList<LateUpdatePass> lateUpdaters_;
    size_t liveComponents_ = 0;
    std::vector<Ref<Component>> startQueue_;
    std::vector<Ref<Component>> joining_;  // started in this start pass
    std::vector<Ref<Component>> batchQueue_;
    int batchDepth_ = 0;

    std::vector<CoroutineEntry> coroutines_;
    CoroutineId lastCoroutineId_ = 0;
    std::vector<DelayedCall> delayedCalls_;
    std::vector<Ref<GameObject>> destroyQueue_;
    std::vector<Ref<Component>> componentDestroyQueue_;
    std::vector<DelayedDestroy> delayedDestroys_;

    double fixedAccumulator_ = 0;
    int lastInstanceId_ = 0;
    Engine* previous_ = nullptr;
};

// Free-function shorthands on the current engine.
GameObject* CreateObject(std::string name, Transform* parent = nullptr);
void Destroy(GameObject* obj, float delaySeconds = 0);
void Destroy(Component* component);
void DontDestroyOnLoad(GameObject* obj);
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    return Engine::Current().FindObjectOfType<T>(includeInactive);
}

}  // namespace rg
