/*
 * Runs the game frame by frame and controls the life of objects and components. A new component is
 * registered, awakened once its object is active, queued for Start, and then joins the per-frame
 * hook lists in creation order. Destroy requests are queued and carried out near the end of Tick.
 * Hooks may create, stop or free things while a list is being walked, so entries are emptied or
 * flagged in place and removed later, and life tokens tell whether an owner still exists.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/SlotGaps.h"

namespace rg {

namespace {
Engine* gCurrent = nullptr;
// Tolerance for time comparisons, so that rounding in the accumulated clocks does not push
// something due now into the next frame.
constexpr double kTimeEpsilon = 1e-9;
}  // namespace

Engine::Engine()
    : scenes_(*this),
      activeScene_(std::make_unique<Scene>("Untitled", -1)),
      persistentScene_(std::make_unique<Scene>("DontDestroyOnLoad", -1)),
      previous_(gCurrent) {
    gCurrent = this;
}

Engine::~Engine() {
    // Tear down like the end of a run: the scene's objects, then the
    // persistent ones, each with OnDisable and OnDestroy.
    for (Scene* s : {activeScene_.get(), persistentScene_.get()}) {
        for (GameObject* root : s->GetRootGameObjects()) FreeObjectTree(root);
        s->Compact();
    }
    for (auto& c : coroutines_) {
        if (c.handle) c.handle.destroy();
    }
    // Walks a copy, since a system may call RemoveSystem from its callback.
    const std::vector<EngineSystem*> systems = systems_;
    for (EngineSystem* s : systems) s->OnEngineDestroyed();
    // Engines nest: the one that was current before this one was built becomes current again.
    gCurrent = previous_;
}

Engine& Engine::Current() {
    if (!gCurrent) {
        log::Fatal("no engine is running");
    }
    return *gCurrent;
}

Engine* Engine::TryCurrent() { return gCurrent; }

void Engine::AddSystem(EngineSystem* system) { systems_.push_back(system); }

void Engine::RemoveSystem(EngineSystem* system) {
    systems_.erase(std::remove(systems_.begin(), systems_.end(), system), systems_.end());
}

void Engine::Tick(float realDeltaTime) {
    realDeltaTime = std::max(0.0f, realDeltaTime);
    time_.unscaledDeltaTime = realDeltaTime;
    // Game time is capped and scaled, while unscaledTime below takes the full real step. With
    // timeScale 0 game time stands still and real-time waits go on.
    time_.deltaTime = std::min(realDeltaTime, time_.maximumDeltaTime) * time_.timeScale;
    time_.time += time_.deltaTime;
    time_.unscaledTime += realDeltaTime;
    time_.frameCount++;

    scenes_.ProcessPending();
    RunStartPass();
    RunFixedSteps();

    updaters_.Run();
    RunCoroutines(false);
    RunDelayedCalls();
    lateUpdaters_.Run();
    for (EngineSystem* s : systems_) s->Render();
    RunCoroutines(true);
    // Freeing comes after every hook, render and coroutine pass of the frame, so objects passed to
    // Destroy remain usable until here. Compact follows because it renumbers slots, which must not
    // happen while a list is being walked.
    RunDestroys();
    Compact();
}

void Engine::RunStartPass() {
    // Components queued while this pass runs (a template instantiated in a
    // Start) are started in the same pass.
    for (size_t i = 0; i < startQueue_.size(); ++i) {
        Component* c = startQueue_[i].get();
        if (!c) continue;
        c->startQueued_ = false;
        if (c->started_ || !c->created_ || !c->isActiveAndEnabled()) continue;
        c->started_ = true;
        // Recorded as a Ref before Start runs, because Start may free the component; the loop
        // below then leaves it out.
        joining_.emplace_back(c);
        c->Start();
    }
    startQueue_.clear();
    if (joining_.empty()) return;
    std::vector<Component*> started;
    started.reserve(joining_.size());
    for (const Ref<Component>& ref : joining_) {
        if (Component* c = ref.get()) started.push_back(c);
    }
    joining_.clear();
    if (started.empty()) return;
    // Join merges two sorted runs, so the started components must be in instance id order. It also
    // reads the first of them, hence the return on an empty list above.
    std::sort(started.begin(), started.end(), [](const Component* a, const Component* b) {
        return a->GetInstanceID() < b->GetInstanceID();
    });
    updaters_.Join(started);
    fixedUpdaters_.Join(started);
    lateUpdaters_.Join(started);
}

void Engine::RunFixedSteps() {
    const double step = time_.fixedDeltaTime;
    // Steps until fixed time has caught up with game time. With a step of 0.02, fixedTime 0 and
    // time 0.05, it runs at 0.02 and 0.04 and leaves 0.01 for later frames.
    while (time_.fixedTime + step <= time_.time + kTimeEpsilon) {
        time_.fixedTime += step;
        time_.inFixedStep = true;
        fixedUpdaters_.Run();
        for (EngineSystem* s : systems_) s->FixedStep(float(step));
        time_.inFixedStep = false;
    }
}

// --- frame hooks -----------------------------------------------------------

template <class Pass>
void Engine::HookList<Pass>::Join(const std::vector<Component*>& started) {
    while (!items.empty() && !items.back()) {
        items.pop_back();
        --gaps;
    }
    const auto byId = [](const Component* a, const Component* b) {
        return a->GetInstanceID() < b->GetInstanceID();
    };
    // New objects start after everything listed; an older one activated
    // late goes back to its place in creation order: the listed components
    // after it, with the gaps among them closed, merge with the started ones.
    size_t from = items.size();
    while (from > 0 && (!items[from - 1] || byId(started.front(), items[from - 1]))) --from;
    // With ids 1, 4, gap, 9 listed and 6 started, `from` stops at index 2. Closing the gap leaves
    // 1, 4, 9, appending gives 1, 4, 9, 6, and the merge yields 1, 4, 6, 9. Only slots from index
    // 2 on need renumbering.
    size_t old = from;
    for (size_t i = from; i < items.size(); ++i) {
        if (items[i]) items[old++] = items[i];
    }
    gaps -= items.size() - old;
    items.resize(old);
    items.insert(items.end(), started.begin(), started.end());
    if (from < old) {
        std::inplace_merge(items.begin() + ptrdiff_t(from), items.begin() + ptrdiff_t(old),
                           items.end(), byId);
    }
    for (size_t i = from; i < items.size(); ++i) items[i]->*Pass::slot = uint32_t(i);
}

template <class Pass>
void Engine::HookList<Pass>::Drop(Component* c) {
    // Taking the slot and marking it unlisted in one step makes a second Drop harmless. The entry
    // is nulled, not erased, so the other components' slots stay right and a running pass keeps
    // its position.
    const uint32_t at = std::exchange(c->*Pass::slot, Component::kUnlisted);
    if (at == Component::kUnlisted) return;
    items[at] = nullptr;
    ++gaps;
}

template <class Pass>
void Engine::HookList<Pass>::Compact() {
    if (!GapsWorthClosing(gaps, items.size())) return;
    gaps = 0;
    CloseGaps(items, [](Component& c, size_t at) { c.*Pass::slot = uint32_t(at); });
}

template <class Pass>
void Engine::HookList<Pass>::Run() {
    // Components started by a hook's doing wait for the next pass. A hook
    // may free components listed after it.
    const size_t n = items.size();
    for (size_t i = 0; i < n && i < items.size(); ++i) {
        Component* c = items[i];
        if (!c) continue;
        // The empty base hook clears this flag when first called, so a component without its own
        // hook is called once and dropped on the next pass.
        if (!(c->*Pass::runs)) {
            Drop(c);
            continue;
        }
        // A pass without an idle flag has a null member pointer here, and the check is then
        // compiled out.
        if constexpr (Pass::idle != nullptr) {
            if (c->*Pass::idle) continue;
        }
        if (c->enabled_ && c->gameObject_->activeInHierarchy_) Pass::Call(*c);
    }
}

// --- objects -------------------------------------------------------------

GameObject* Engine::CreateObject(std::string name, Transform* parent) {
    auto owned = std::make_unique<GameObject>(std::move(name));
    GameObject* obj = owned.get();
    activeScene_->Adopt(std::move(owned));
    if (parent) obj->transform().SetParent(parent, false);
    return obj;
}

void Engine::RegisterComponent(Component* c) {
    c->instanceId_ = NextInstanceId();
    c->engineIndex_ = components_.size();
    components_.push_back(c);
    // Must come before Awaken, whose CallOnEnable relies on the list bits set here.
    enabledLists_.Classify(*c);
    ++liveComponents_;
    if (batchDepth_ > 0) {
        batchQueue_.emplace_back(c);
    } else {
        Awaken(c);
    }
}

void Engine::Awaken(Component* c) {
    if (!c->gameObject_->activeInHierarchy_) return;  // waits for activation
    // OnCreate and OnEnable may destroy the component, so `alive` is checked again after each. A
    // disabled component is queued too; the start pass skips it, and SetEnabled queues it again.
    Ref<Component> alive(c);
    if (!c->created_) {
        c->created_ = true;
        c->OnCreate();
    }
    if (alive && c->enabled_ && c->gameObject_->activeInHierarchy_) CallOnEnable(c);
    if (alive) QueueStart(c);
}

void Engine::CallOnEnable(Component* c) {
    if (c->enabledCalled_) return;
    // The flag is set before the hook, so a nested call returns at once. The component is listed
    // first as well, so lookups made inside OnEnable already find it.
    c->enabledCalled_ = true;
    enabledLists_.Enter(*c);
    c->OnEnable();
}

void Engine::CallOnDisable(Component* c) {
    if (!c->enabledCalled_) return;
    c->enabledCalled_ = false;
    enabledLists_.Leave(*c);
    c->OnDisable();
}

void Engine::QueueStart(Component* c) {
    if (c->started_ || c->startQueued_) return;
    c->startQueued_ = true;
    startQueue_.emplace_back(c);
}

void Engine::EndCreationBatch() {
    // Only the end of the outermost batch wakes the queued components. The depth is zero by then,
    // so components created by their hooks awaken at once instead of joining the queue.
    if (batchDepth_ == 0 || --batchDepth_ > 0) return;
    std::vector<Ref<Component>> queue;
    queue.swap(batchQueue_);
    for (auto& ref : queue) {
        if (Component* c = ref.get()) Awaken(c);
    }
}

void Engine::SetActive(GameObject& obj, bool active) {
    if (obj.activeSelf_ == active) return;
    obj.activeSelf_ = active;
    Transform* parent = obj.transform_.parent();
    RefreshHierarchy(obj, parent ? parent->gameObject().activeInHierarchy_ : true);
}

void Engine::OnParentChanged(GameObject& obj) {
    Transform* parent = obj.transform_.parent();
    Scene* target = parent ? parent->gameObject().scene_ : activeScene_.get();
    // Only an object with a parent changes scene, following that parent; one detached to the root
    // stays where it was.
    if (parent && target && obj.scene_ != target) MoveToScene(obj, *target);
    RefreshHierarchy(obj, parent ? parent->gameObject().activeInHierarchy_ : true);
}

void Engine::RefreshHierarchy(GameObject& obj, bool parentActive) {
    // An object is active only if it and all its ancestors are. A child that is itself switched
    // off stays inactive when its parent is activated, so it and its subtree get no hooks.
    const bool now = parentActive && obj.activeSelf_;
    const bool was = obj.activeInHierarchy_;
    obj.activeInHierarchy_ = now;
    if (now != was) {
        Ref<GameObject> alive(&obj);
        // Indexed, with the size read each time, because hooks may add components; the loop also
        // ends if a hook frees the object.
        for (size_t i = 0; i < obj.components_.size() && alive; ++i) {
            Component* c = obj.components_[i].get();
            if (now) {
                if (batchDepth_ > 0) {
                    if (!c->created_) batchQueue_.emplace_back(c);
                } else {
                    Awaken(c);
                }
            } else {
                CallOnDisable(c);
                StopAllCoroutines(c);
            }
        }
        if (!alive) return;
    }
    // Children may be added or removed by the callbacks above: walk a copy.
    const std::vector<Transform*> children = obj.transform_.children();
    for (Transform* child : children) RefreshHierarchy(child->gameObject(), now);
}

void Engine::MoveToScene(GameObject& obj, Scene& scene) {
    if (obj.scene_ != &scene) scene.Adopt(obj.scene_->Release(&obj));
    for (Transform* child : obj.transform_.children()) MoveToScene(child->gameObject(), scene);
}

void Engine::DontDestroyOnLoad(GameObject* obj) {
    if (!obj) return;
    // Starts from the root, so the whole tree moves and no part stays behind in a scene that will
    // be unloaded.
    MoveToScene(obj->transform().root()->gameObject(), *persistentScene_);
}

void Engine::Destroy(GameObject* obj, float delaySeconds) {
    if (!obj) return;
    if (delaySeconds > 0) {
        // The delay counts in game time, so it stretches with timeScale and stops while that is 0.
        delayedDestroys_.push_back({Ref<GameObject>(obj), time_.time + delaySeconds});
        return;
    }
    // Queues an object once, however often it is destroyed in a frame. The flag also tells
    // RunDestroys to leave its components to the object.
    if (obj->destroyPending_) return;
    obj->destroyPending_ = true;
    destroyQueue_.emplace_back(obj);
}

void Engine::Destroy(Component* component) {
    if (!component) return;
    componentDestroyQueue_.emplace_back(component);
}

void Engine::DestroyImmediate(GameObject* obj) {
    if (obj && obj->token_->alive) FreeObjectTree(obj);
}

void Engine::FreeObjectTree(GameObject* root) {
    std::vector<GameObject*> tree;
    root->Visit(true, [&](GameObject& g) {
        tree.push_back(&g);
        return true;
    });
    // Works in phases over the whole tree: every OnDisable, then every OnDestroy, then the
    // systems' callbacks, and only then the freeing. Hooks can therefore still reach the other
    // objects of the tree.
    for (GameObject* g : tree) {
        for (size_t i = 0; i < g->components_.size(); ++i) CallOnDisable(g->components_[i].get());
    }
    for (GameObject* g : tree) {
        for (size_t i = 0; i < g->components_.size(); ++i) {
            Component* c = g->components_[i].get();
            if (c->created_) c->OnDestroy();
        }
    }
    for (GameObject* g : tree) {
        for (EngineSystem* s : systems_) s->OnObjectDestroyed(*g);
    }
    root->transform_.DetachFromParent();
    // Holds the released objects until every token in the tree is marked dead, so no destructor
    // runs while a token still reports a doomed object as alive.
    std::vector<std::unique_ptr<GameObject>> doomed;
    for (GameObject* g : tree) {
        g->token_->alive = false;
        for (auto& c : g->components_) {
            c->token_->alive = false;
            Unlist(c.get());
        }
        doomed.push_back(g->scene_->Release(g));
    }
    doomed.clear();
}

void Engine::DestroyComponentNow(Component* c) {
    if (!c->token_->alive) return;
    CallOnDisable(c);
    if (c->created_) c->OnDestroy();
    if (!c->token_->alive) return;
    c->token_->alive = false;
    Unlist(c);
    auto& list = c->gameObject_->components_;
    // Erasing the owning pointer frees the component, so Unlist has to run before it, while the
    // slots can still be read.
    list.erase(
        std::remove_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; }),
        list.end());
}

void Engine::Unlist(Component* c) {
    // Freed while its OnEnable stands (an OnDisable re-enabled it): still
    // leave the per-type lists.
    if (c->enabledCalled_) enabledLists_.Leave(*c);
    // Nulled in place, since erasing would shift the engineIndex_ of every later component.
    components_[c->engineIndex_] = nullptr;
    --liveComponents_;
    updaters_.Drop(c);
    fixedUpdaters_.Drop(c);
    lateUpdaters_.Drop(c);
}

void Engine::RunDestroys() {
    for (auto& d : delayedDestroys_) {
        if (d.obj && time_.time + kTimeEpsilon >= d.due) {
            // With no delay given, this joins the queue drained below, so an object that is due
            // goes in this same frame.
            Destroy(d.obj.get());
            d.obj = nullptr;
        }
    }
    std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return !d.obj; });

    // OnDestroy may destroy more: loop until nothing is left.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        // Swapping empties the member queue first, so requests made by the hooks collect there and
        // are handled by the next round of the loop.
        std::vector<Ref<Component>> comps;
        comps.swap(componentDestroyQueue_);
        for (auto& ref : comps) {
            Component* c = ref.get();
            // Components of objects destroyed in the same frame go with them.
            if (c && !c->gameObject_->destroyPending_) DestroyComponentNow(c);
        }
        std::vector<Ref<GameObject>> objs;
        objs.swap(destroyQueue_);
        for (auto& ref : objs) {
            if (GameObject* g = ref.get()) FreeObjectTree(g);
        }
    }
}

void Engine::Compact() {
    updaters_.Compact();
    fixedUpdaters_.Compact();
    lateUpdaters_.Compact();
    // The difference between the two counts is the number of gaps. Closing them preserves order,
    // which EnabledLists::Get relies on when it builds a list.
    if (GapsWorthClosing(components_.size() - liveComponents_, components_.size())) {
        CloseGaps(components_, [](Component& c, size_t at) { c.engineIndex_ = at; });
    }
    activeScene_->Compact();
    persistentScene_->Compact();
}

std::vector<GameObject*> Engine::AllObjects(bool includeInactive) const {
    std::vector<GameObject*> out;
    ForEachObject(includeInactive, [&](GameObject* g) {
        out.push_back(g);
        return true;
    });
    return out;
}

GameObject* Engine::FindObjectByName(std::string_view name) const {
    GameObject* found = nullptr;
    // Searches active objects only and stops at the first match; the result is null when there is
    // none.
    ForEachObject(false, [&](GameObject* g) {
        if (g->name() == name) found = g;
        return !found;
    });
    return found;
}

// Frees the objects of the active scene with their hooks and puts `next` in its place; the
// persistent scene keeps its objects.
void Engine::UnloadActiveScene(std::unique_ptr<Scene> next) {
    for (GameObject* root : activeScene_->GetRootGameObjects()) {
        if (root->token_->alive) FreeObjectTree(root);
    }
    activeScene_->Compact();
    activeScene_ = std::move(next);
    Compact();
}

// --- coroutines ------------------------------------------------------------

CoroutineId Engine::StartCoroutine(Component* owner, Coroutine coroutine) {
    // A coroutine that finished without waiting needs no entry: it gets id 0, and its frame is
    // released with the parameter.
    if (coroutine.done()) return 0;
    CoroutineId id = ++lastCoroutineId_;
    // From here the entry in coroutines_ owns the frame, and whoever destroys it must clear the
    // handle.
    Coroutine::Handle h = coroutine.Release();
    h.promise().waitFrame = time_.frameCount;
    coroutines_.push_back({id, owner, owner->token_, h});
    return id;
}

void Engine::StopCoroutine(Component* owner, CoroutineId id) {
    for (auto& c : coroutines_) {
        if (c.id == id && c.owner == owner && c.handle) {
            c.handle.destroy();
            // The emptied entry stays until RunCoroutines removes it, since this may be called
            // while that walk is under way.
            c.handle = {};
        }
    }
}

void Engine::StopAllCoroutines(const Component* owner) {
    for (auto& c : coroutines_) {
        if (c.owner == owner && c.handle) {
            c.handle.destroy();
            c.handle = {};
        }
    }
}

void Engine::RunCoroutines(bool endOfFrame) {
    // Coroutines started during the walk lie past n and wait for a later pass. The handle is
    // copied because resuming may grow the vector and move its entries.
    const size_t n = coroutines_.size();
    for (size_t i = 0; i < n; ++i) {
        Coroutine::Handle h = coroutines_[i].handle;
        if (!h) continue;
        const CoroutineEntry& e = coroutines_[i];
        // The token is tested first, because the owner may already be freed and must not be
        // touched then.
        if (!e.token->alive || !e.owner->gameObject_->activeInHierarchy_) {
            h.destroy();
            coroutines_[i].handle = {};
            continue;
        }
        auto& p = h.promise();
        bool ready = false;
        if (p.wait.kind == WaitKind::EndOfFrame) {
            // An end-of-frame wait can finish in the frame it began. Other waits need a later
            // frame: a NextFrame wait begun in frame 10 resumes in frame 11.
            ready = endOfFrame;
        } else if (!endOfFrame && time_.frameCount > p.waitFrame) {
            switch (p.wait.kind) {
                case WaitKind::NextFrame:
                    ready = true;
                    break;
                case WaitKind::GameTime:
                    ready = time_.time + kTimeEpsilon >= p.wait.until;
                    break;
                case WaitKind::RealTime:
                    ready = time_.unscaledTime + kTimeEpsilon >= p.wait.until;
                    break;
                case WaitKind::Until:
                    ready = p.wait.condition && p.wait.condition();
                    break;
                case WaitKind::EndOfFrame:
                    break;
            }
        }
        if (!ready) continue;
        h.resume();
        if (h.done()) {
            // Cleared before the frame is destroyed, so a destructor in it that stops coroutines
            // finds no handle to destroy again.
            coroutines_[i].handle = {};
            h.destroy();
        } else {
            h.promise().waitFrame = time_.frameCount;
        }
    }
    std::erase_if(coroutines_, [](const CoroutineEntry& e) { return !e.handle; });
}

// --- delayed calls -------------------------------------------------------

void Engine::ScheduleCall(Component* owner, CallKey key, std::function<void()> fn, float delay,
                          float rate) {
    // Negative delays count as zero. The frame number is stored so that a call with no delay still
    // waits for the next frame.
    delayedCalls_.push_back({owner, owner->token_, key, std::move(fn),
                             time_.time + std::max(0.0f, delay), rate, false, time_.frameCount});
}

void Engine::CancelCalls(const Component* owner, const CallKey* key) {
    for (auto& d : delayedCalls_) {
        // Flagged, not erased, because a delayed call may cancel others while RunDelayedCalls is
        // walking the vector.
        if (d.owner == owner && (!key || d.key == *key)) d.cancelled = true;
    }
}

bool Engine::IsCallPending(const Component* owner, const CallKey* key) const {
    return std::any_of(delayedCalls_.begin(), delayedCalls_.end(), [&](const DelayedCall& d) {
        return !d.cancelled && d.token->alive && d.owner == owner && (!key || d.key == *key);
    });
}

void Engine::RunDelayedCalls() {
    const size_t n = delayedCalls_.size();
    for (size_t i = 0; i < n; ++i) {
        DelayedCall& d = delayedCalls_[i];
        if (d.cancelled) continue;
        // Only the owner's life is checked here, not whether it is active, so calls still fire on
        // a disabled component or an inactive object.
        if (!d.token->alive) {
            d.cancelled = true;
            continue;
        }
        if (time_.frameCount <= d.frame || time_.time + kTimeEpsilon < d.due) continue;
        // Copied because running it may schedule calls, which can move the entries while the
        // function is executing.
        std::function<void()> fn = d.fn;
        if (d.rate >= 0) {
            // Counts from the due time, not from now, so delays do not add up: due at 1.0 with
            // rate 0.5 and run at 1.1, it is next due at 1.5. The minimum makes rate 0 repeat once
            // per frame, until game time stops.
            d.due += std::max(d.rate, 1e-4f);
        } else {
            // Done before the call, so a one-shot method no longer sees itself as pending and can
            // schedule itself again.
            d.cancelled = true;
        }
        fn();  // may schedule more calls: `d` is not used past this point
    }
    std::erase_if(delayedCalls_, [](const DelayedCall& d) { return d.cancelled; });
}

// --- free functions --------------------------------------------------------

GameObject* CreateObject(std::string name, Transform* parent) {
    return Engine::Current().CreateObject(std::move(name), parent);
}
void Destroy(GameObject* obj, float delaySeconds) { Engine::Current().Destroy(obj, delaySeconds); }
void Destroy(Component* component) { Engine::Current().Destroy(component); }
void DontDestroyOnLoad(GameObject* obj) { Engine::Current().DontDestroyOnLoad(obj); }

}  // namespace rg
