#include "game/core/events/OrbEvents.h"

#include <algorithm>

namespace rg::game {

void OrbEvents::PelEvent::AddListener(PelAction action) {
    // A name registered once per battle but seldom posted is pruned here.
    PruneDead();
    actions_.push_back(std::make_shared<const PelAction>(std::move(action)));
}

void OrbEvents::PelEvent::PruneDead() {
    // An owner never comes back to life, so dropping its handlers keeps the
    // order (and the repeats) of the live ones exactly as registered.
    std::erase_if(actions_, [](const auto& a) { return !a->IsAlive(); });
}

void OrbEvents::PelEvent::RemoveListener(const PelAction& action) {
    auto it = std::find_if(actions_.rbegin(), actions_.rend(),
                           [&](const auto& a) { return *a == action; });
    if (it != actions_.rend()) actions_.erase(std::next(it).base());
}

int OrbEvents::PelEvent::Invoke(const std::any& data) {
    PruneDead();
    // A snapshot: handlers may register, delete or post while we iterate.
    const auto snapshot = actions_;
    int called = 0;
    for (const auto& a : snapshot) {
        if (!a->IsAlive()) continue;
        (*a)(data);
        ++called;
    }
    return called;
}

size_t OrbEvents::PelEvent::liveHandlerCount() const {
    return size_t(std::count_if(actions_.begin(), actions_.end(),
                                [](const auto& a) { return a->IsAlive(); }));
}

size_t OrbEvents::handlerCount() const {
    size_t n = 0;
    for (const auto& [name, event] : dic_events) n += event.handlerCount();
    return n;
}

void OrbEvents::AddAction(std::string_view eventName, PelAction ac) {
    auto it = dic_events.find(eventName);
    if (it == dic_events.end()) it = dic_events.emplace(std::string(eventName), PelEvent{}).first;
    it->second.AddListener(std::move(ac));
}

void OrbEvents::PostEvent(std::string_view eventName, const std::any& data) {
    PostObserver* observer = observer_;
    const size_t postId = observer ? observer->BeginPost(eventName, data) : 0;
    int listeners = 0;
    if (auto it = dic_events.find(eventName); it != dic_events.end()) {
        // Invoke works on a copy of the list and does not touch the entry
        // after that, so handlers may add names (rehashing the dictionary)
        // or delete this very event.
        listeners = it->second.Invoke(data);
    }
    if (observer) observer->EndPost(postId, listeners);
}

void OrbEvents::DeleteAction(std::string_view eventName, const PelAction& ac) {
    if (auto it = dic_events.find(eventName); it != dic_events.end()) it->second.RemoveListener(ac);
}

void OrbEvents::DeleteEvent(std::string_view eventName) {
    if (auto it = dic_events.find(eventName); it != dic_events.end()) {
        it->second.RemoveAllListeners();
        dic_events.erase(it);
    }
}

void OrbEvents::ClearAllEvent() {
    for (auto& [name, event] : dic_events) event.RemoveAllListeners();
    dic_events.clear();
}

const OrbEvents::PelEvent* OrbEvents::Find(std::string_view eventName) const {
    auto it = dic_events.find(eventName);
    return it == dic_events.end() ? nullptr : &it->second;
}

}  // namespace rg::game
