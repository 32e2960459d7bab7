/*
 * Keeps callbacks by event kind and invokes each one that matches.
 */
#include "engine/ui/EventTrigger.h"

namespace rg::ui {

// The returned reference lasts only until `triggers` grows, which may move its entries.
UIEvent& EventTrigger::Entry(EventTriggerType type) {
    for (auto& e : triggers) {
        if (e.eventID == type) return e.callback;
    }
    triggers.push_back({type, {}});
    return triggers.back().callback;
}

void EventTrigger::Fire(EventTriggerType type, PointerEventData& d) {
    for (size_t i = 0; i < triggers.size(); ++i) {
        if (triggers[i].eventID == type) triggers[i].callback.Invoke(&d);
    }
}

}  // namespace rg::ui
