/*
 * Routes pointer events to UI handlers, using hit tests that walk the canvases from front to back.
 * Each pointer has one record in `pointers_`, created on down and erased on up or cancel, which
 * carries the press and drag targets from one event to the next. Position and raycast are
 * refreshed before the press, move or release step, because those steps read them from the record.
 * Handlers receive that same record by reference, so what they change in it steers the steps that
 * follow.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UITraversal.h"

namespace rg::ui {

namespace {
std::vector<EventSystem*>& Systems() {
    static std::vector<EventSystem*> s;
    return s;
}
}  // namespace

// When the current system is disabled, the one enabled before it becomes current again.
EventSystem* EventSystem::current() { return Systems().empty() ? nullptr : Systems().back(); }

void EventSystem::OnEnable() { Systems().push_back(this); }
void EventSystem::OnDisable() {
    auto& s = Systems();
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
}

namespace {
// Hands every raycast target under `sp` to `take`, topmost first (highest
// sorting order first; inside a canvas, the last drawn first), until it
// returns false.
template <class F>
void VisitHits(Vec2 sp, F&& take) {
    const auto canvases = Canvas::SortedRootCanvases();
    std::vector<DrawItem> items;
    // Walked backwards because the list is in ascending draw order; among equal sorting orders the
    // canvas created last is therefore hit first.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Canvas* canvas = *it;
        if (!canvas->isActiveAndEnabled()) continue;
        items.clear();
        CollectDrawOrder(*canvas, items);
        for (int i = int(items.size()) - 1; i >= 0; --i) {
            Graphic* g = items[size_t(i)].graphic;
            // The flags are tested first, so Raycast runs only on graphics that may take a hit.
            if (!g->raycastTarget || !items[size_t(i)].blocksRaycasts) continue;
            if (!g->Raycast(sp, canvas->eventCamera())) continue;
            RaycastResult r;
            r.gameObject = &g->gameObject();
            r.graphic = g;
            r.sortingOrder = canvas->sortingOrder;
            // The index in this canvas's draw order: a larger depth is nearer the front, and
            // depths compare only within one canvas.
            r.depth = i;
            r.screenPosition = sp;
            r.eventCamera = canvas->eventCamera();
            if (!take(r)) return;
        }
    }
}
}  // namespace

std::vector<RaycastResult> EventSystem::RaycastAll(Vec2 sp) const {
    std::vector<RaycastResult> hits;
    VisitHits(sp, [&](const RaycastResult& r) {
        hits.push_back(r);
        return true;
    });
    return hits;
}

RaycastResult EventSystem::Raycast(Vec2 sp) const {
    // Only the topmost target counts: the canvases below it are not walked.
    RaycastResult top;
    VisitHits(sp, [&](const RaycastResult& r) {
        top = r;
        return false;
    });
    return top;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    auto it = pointers_.find(pointerId);
    // A record exists only between down and up, so this is false for a pointer that is not
    // pressed.
    return it != pointers_.end() && it->second.pointerCurrentRaycast.isValid();
}

const PointerEventData* EventSystem::pointerData(int pointerId) const {
    auto it = pointers_.find(pointerId);
    // The pointer is good only until this pointer's up or cancel, which erases the record.
    return it == pointers_.end() ? nullptr : &it->second;
}

void EventSystem::SetSelectedGameObject(GameObject* go) { selected_ = go; }

void EventSystem::Update() {
    // Copy: handlers may push new events or load scenes.
    const std::vector<PointerEvent> events = Input::pointerEvents();
    for (const PointerEvent& e : events) {
        // A handler may disable this system partway through the frame; the remaining events are
        // then dropped.
        if (!isActiveAndEnabled()) break;
        Process(e);
    }
}

void EventSystem::Process(const PointerEvent& e) {
    if (!Input::multiTouchEnabled()) {
        if (trackedPointer_ < 0 && e.kind == PointerEvent::Kind::Down)
            trackedPointer_ = e.pointerId;
        // If finger 0 is held, finger 1's down is ignored. Once finger 0 lifts, a finger 1 still
        // resting on the screen stays ignored until it goes down again.
        if (e.pointerId != trackedPointer_) return;
    }
    switch (e.kind) {
        case PointerEvent::Kind::Down: {
            PointerEventData& data = pointers_[e.pointerId];
            // Must come before the reset below, which would lose the targets still owed an up or
            // end-drag.
            if (data.pointerPress || data.pointerDrag) ProcessRelease(data);  // a lost release
            data = PointerEventData{};
            data.pointerId = e.pointerId;
            data.position = e.position;
            data.pointerCurrentRaycast = Raycast(e.position);
            ProcessPress(data);
            break;
        }
        case PointerEvent::Kind::Move: {
            auto it = pointers_.find(e.pointerId);
            if (it == pointers_.end()) break;  // hovering: nothing to do on phones
            PointerEventData& data = it->second;
            MoveTo(data, e.position);
            ProcessMove(data);
            break;
        }
        case PointerEvent::Kind::Up:
        case PointerEvent::Kind::Cancel: {
            auto it = pointers_.find(e.pointerId);
            if (it != pointers_.end()) {
                PointerEventData& data = it->second;
                // The raycast is redone at the release position, since the click test depends on
                // what is there now.
                MoveTo(data, e.position);
                if (e.kind == PointerEvent::Kind::Cancel) data.eligibleForClick = false;
                ProcessRelease(data);
                pointers_.erase(it);
            }
            // Outside the record check, so tracking is freed even when the pointer has no record.
            if (e.pointerId == trackedPointer_) trackedPointer_ = -1;
            break;
        }
    }
}

void EventSystem::MoveTo(PointerEventData& data, Vec2 sp) const {
    data.delta = sp - data.position;
    data.position = sp;
    data.pointerCurrentRaycast = Raycast(sp);
}

void EventSystem::ProcessPress(PointerEventData& data) {
    data.eligibleForClick = true;
    data.delta = {0, 0};
    data.dragging = false;
    data.useDragThreshold = true;
    data.pressPosition = data.position;
    data.lastDragPosition = data.position;
    data.pointerPressRaycast = data.pointerCurrentRaycast;
    data.pressEventCamera = data.pointerCurrentRaycast.eventCamera;
    GameObject* hit = data.pointerCurrentRaycast.gameObject.get();

    // Pressing anywhere else ends the editing of a selected field.
    if (selected_ && ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit) != selected_.get()) {
        // Pressing a child of the selected object keeps the selection, as the lookup climbs to the
        // same click handler; pressing empty space finds null and clears it.
        selected_ = nullptr;
    }

    GameObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        hit, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    // If a child takes the press and only its parent handles clicks, the two differ at release and
    // no click is sent.
    if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    const float now = Time::unscaledTime();
    if (pressed && pressed == data.pointerPress.get() && now - data.clickTime < 0.3f) {
        ++data.clickCount;
    } else {
        data.clickCount = 1;
    }
    data.clickTime = now;
    data.pointerPress = pressed;
    data.rawPointerPress = hit;
    // Looked up separately from the press, so a button inside a draggable area can take the press
    // while the area gets the drag.
    data.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(hit);
}

void EventSystem::ProcessMove(PointerEventData& data) {
    GameObject* drag = data.pointerDrag.get();
    if (!drag) return;
    if (!data.dragging) {
        const Vec2 travel = data.position - data.pressPosition;
        const float threshold = float(pixelDragThreshold);
        // Squared lengths avoid a root. With threshold 10, 6 pixels of travel (36 < 100) waits and
        // 12 (144) starts the drag.
        if (data.useDragThreshold && glm::dot(travel, travel) < threshold * threshold) return;
        ExecuteEvents::Execute<IBeginDragHandler>(
            drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        data.dragging = true;
    }
    // A drag taken by another object than the press cancels the press.
    if (data.pointerPress.get() != drag) {
        if (GameObject* press = data.pointerPress.get()) {
            ExecuteEvents::Execute<IPointerUpHandler>(
                press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        }
        // With the press target cleared as well, the later release sends neither a second up nor a
        // click.
        data.eligibleForClick = false;
        data.pointerPress = nullptr;
        data.rawPointerPress = nullptr;
    }
    // Replaces the per-move delta set by MoveTo. A press at x 100 with moves to 106 and 112 gives
    // a first drag delta of 12, not 6.
    data.delta = data.position - data.lastDragPosition;
    data.lastDragPosition = data.position;
    // Read again because a begin-drag or up handler may have changed or cleared the drag target.
    if ((drag = data.pointerDrag.get())) {
        ExecuteEvents::Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(data); });
    }
}

void EventSystem::ProcessRelease(PointerEventData& data) {
    GameObject* hit = data.pointerCurrentRaycast.gameObject.get();
    if (GameObject* press = data.pointerPress.get()) {
        ExecuteEvents::Execute<IPointerUpHandler>(
            press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    }
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    // The press target is read again after the up handlers, which may have cleared it or the click
    // eligibility.
    if (GameObject* press = data.pointerPress.get();
        press && press == clickHandler && data.eligibleForClick) {
        ExecuteEvents::Execute<IPointerClickHandler>(
            press, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    }
    // A pointer that never passed the threshold got no begin-drag, so it gets no end-drag.
    if (GameObject* drag = data.pointerDrag.get(); drag && data.dragging) {
        ExecuteEvents::Execute<IEndDragHandler>(drag,
                                                [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    }
    // Once cleared, releasing the same record again would send nothing.
    data.eligibleForClick = false;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
    data.dragging = false;
    data.pointerDrag = nullptr;
}

}  // namespace rg::ui
