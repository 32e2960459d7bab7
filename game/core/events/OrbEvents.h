#pragma once
// The game's message bus: handlers are registered under a message name (the
// constants of GameConfig) and every post of that name calls them, in the
// order they were registered, with the post's payload. Posters and listeners
// never hold each other.
//
// Handlers are never removed by the game. A handler whose owner has been
// destroyed is no longer called, so a scene loaded a second time simply adds
// a live set of handlers; the dead ones are dropped from their list when the
// name is next posted or registered, so the lists do not grow level by level.
// Used from the frame-loop thread only; it takes no lock.
#include <any>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "game/core/events/OrbSingleton.h"
#include "game/core/events/PelAction.h"

namespace rg::game {

// Told about every post (the message trace listens here). BeginPost comes
// before any handler runs, EndPost after the last, with the number of live
// handlers that were called; posts made by handlers nest inside.
class PostObserver {
  public:
    virtual ~PostObserver() = default;
    virtual size_t BeginPost(std::string_view eventName, const std::any& data) = 0;
    virtual void EndPost(size_t postId, int listeners) = 0;
};

class OrbEvents : public OrbSingleton<OrbEvents> {
  public:
    // The handlers of one message name, in registration order.
    class PelEvent {
      public:
        void AddListener(PelAction action);
        // Removes the most recent registration equal to `action`.
        void RemoveListener(const PelAction& action);
        void RemoveAllListeners() { actions_.clear(); }
        // Drops the handlers of destroyed owners, then calls every live
        // handler with `data`; returns how many ran. Handlers added or
        // removed meanwhile take effect from the next post.
        int Invoke(const std::any& data);
        // Registrations held, dead ones not yet dropped included.
        size_t handlerCount() const { return actions_.size(); }
        size_t liveHandlerCount() const;

      private:
        void PruneDead();

        std::vector<std::shared_ptr<const PelAction>> actions_;
    };

    OrbEvents() = default;

    void AddAction(std::string_view eventName, PelAction ac);
    template <class C, class M>
    void AddAction(std::string_view eventName, C* owner, M method) {
        AddAction(eventName, PelAction(owner, method));
    }
    // Posting a name nobody registered does nothing.
    void PostEvent(std::string_view eventName, const std::any& data = {});
    void DeleteAction(std::string_view eventName, const PelAction& ac);
    template <class C, class M>
    void DeleteAction(std::string_view eventName, C* owner, M method) {
        DeleteAction(eventName, PelAction(owner, method));
    }
    void DeleteEvent(std::string_view eventName);
    void ClearAllEvent();

    // The entry for a name, or nullptr (for tests and tools).
    const PelEvent* Find(std::string_view eventName) const;
    // Registrations held under every name (for the --levels log and tests).
    size_t handlerCount() const;

    // At most one observer; nullptr removes it. The observer must outlive
    // its registration.
    void SetPostObserver(PostObserver* observer) { observer_ = observer; }
    PostObserver* postObserver() const { return observer_; }

  private:
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, PelEvent, NameHash, std::equal_to<>> dic_events;
    PostObserver* observer_ = nullptr;  // not owned: whoever registered it removes it
};

}  // namespace rg::game
