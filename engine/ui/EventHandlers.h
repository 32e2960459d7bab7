#pragma once
// Interfaces of components that receive pointer events, and the helpers
// that deliver them: to the components of one object, or to the nearest
// object up the hierarchy that has a handler (bubbling).
#include "engine/core/GameObject.h"
#include "engine/ui/PointerEventData.h"

namespace rg::ui {

class IPointerDownHandler {
  public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};
class IPointerUpHandler {
  public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};
class IPointerClickHandler {
  public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};
class IBeginDragHandler {
  public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};
class IDragHandler {
  public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
};
class IEndDragHandler {
  public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};

class ExecuteEvents {
  public:
    // Calls `fn` on every active, enabled component of `go` implementing H.
    // True when at least one did.
    template <class H, class F>
    static bool Execute(GameObject* go, F&& fn) {
        if (!go) return false;
        bool any = false;
        // Copy: a handler may add or remove components.
        std::vector<Component*> comps;
        for (const auto& c : go->components()) comps.push_back(c.get());
        for (Component* c : comps) {
            auto* h = dynamic_cast<H*>(c);
            if (!h || !c->isActiveAndEnabled()) continue;
            fn(*h);
            any = true;
        }
        return any;
    }
    template <class H>
    static bool CanHandle(GameObject* go) {
        if (!go) return false;
        for (const auto& c : go->components()) {
            if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled()) return true;
        }
        return false;
    }
    // The nearest object at or above `go` with a handler of kind H.
    template <class H>
    static GameObject* GetEventHandler(GameObject* go) {
        for (Transform* t = go ? &go->transform() : nullptr; t; t = t->parent()) {
            if (CanHandle<H>(&t->gameObject())) return &t->gameObject();
        }
        return nullptr;
    }
    // Delivers to the nearest handler up the hierarchy; returns it.
    template <class H, class F>
    static GameObject* ExecuteHierarchy(GameObject* go, F&& fn) {
        GameObject* target = GetEventHandler<H>(go);
        if (target) Execute<H>(target, fn);
        return target;
    }
};

}  // namespace rg::ui
