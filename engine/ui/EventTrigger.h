#pragma once
// Binds pointer events of its object to operations by name, per kind of
// event (an aim pad's press, drag and release). It handles every kind, so
// events stop here rather than bubbling to parents.
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UIEvent.h"

namespace rg::ui {

enum class EventTriggerType {
    PointerDown = 2,
    PointerUp = 3,
    PointerClick = 4,
    BeginDrag = 13,
    Drag = 5,
    EndDrag = 14
};

struct EventTriggerEntry {
    EventTriggerType eventID = EventTriggerType::PointerClick;
    UIEvent callback;
};

class EventTrigger : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
  public:
    std::vector<EventTriggerEntry> triggers;

    UIEvent& Entry(EventTriggerType type);  // adds one when missing

    void OnPointerDown(PointerEventData& d) override { Fire(EventTriggerType::PointerDown, d); }
    void OnPointerUp(PointerEventData& d) override { Fire(EventTriggerType::PointerUp, d); }
    void OnPointerClick(PointerEventData& d) override { Fire(EventTriggerType::PointerClick, d); }
    void OnBeginDrag(PointerEventData& d) override { Fire(EventTriggerType::BeginDrag, d); }
    void OnDrag(PointerEventData& d) override { Fire(EventTriggerType::Drag, d); }
    void OnEndDrag(PointerEventData& d) override { Fire(EventTriggerType::EndDrag, d); }

  private:
    void Fire(EventTriggerType type, PointerEventData& d);
};

}  // namespace rg::ui
