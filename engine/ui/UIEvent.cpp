/*
 * Runs a UI event: first the authored calls, handed to UIActions with their stored arguments, then
 * the listeners without data, then those that take it.
 */
#include "engine/ui/UIEvent.h"

namespace rg::ui {

void UIEvent::AddListener(std::function<void()> fn) { plain_.push_back(std::move(fn)); }
void UIEvent::AddListener(std::function<void(PointerEventData&)> fn) {
    withData_.push_back(std::move(fn));
}
void UIEvent::RemoveAllListeners() {
    plain_.clear();
    withData_.clear();
}

void UIEvent::Invoke(PointerEventData* data) {
    // Copies: a call may change the event (a screen rebinding its buttons).
    const auto authored = calls;
    for (const auto& call : authored) {
        GameObject* target = call.target.get();
        if (!target) continue;
        ActionArgs args{data, call.intArgument, call.floatArgument, call.stringArgument};
        UIActions::Invoke(*target, call.method, args);
    }
    const auto plain = plain_;
    for (const auto& fn : plain) fn();
    // Each list is copied only when its turn comes, so a plain listener that clears the event
    // stops these but not the remaining plain ones.
    const auto withData = withData_;
    PointerEventData empty;
    for (const auto& fn : withData) fn(data ? *data : empty);
}

}  // namespace rg::ui
