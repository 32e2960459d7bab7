#pragma once
// Base of the game's plain (non-scene) services: one T per run, created on the
// first read of Instance() and kept until the process ends. First creation is
// guarded so that threads racing for it still get a single instance.
#include <atomic>
#include <memory>
#include <mutex>

#include "game/core/events/Singletons.h"

namespace rg::game {

template <class T>
class OrbSingleton {
  public:
    virtual ~OrbSingleton() = default;

    static T& Instance() {
        if (T* p = instance.load(std::memory_order_acquire)) return *p;
        std::lock_guard<std::mutex> guard(lockObj);
        T* p = instance.load(std::memory_order_relaxed);
        if (!p) {
            // A throwing constructor leaves the slot empty; the lock guard
            // releases the lock and the exception reaches the caller.
            storage() = std::make_unique<T>();
            p = storage().get();
            instance.store(p, std::memory_order_release);
            Singletons::Track(&OrbSingleton::ResetForTests);
        }
        return *p;
    }

    // Start-up work of the service; the base does nothing.
    virtual void Initial() {}

    // Drops the instance so that the next Instance() builds a fresh one.
    // Only resets (Singletons::DropAll, for tests) use this: a game run keeps
    // its singletons for its lifetime.
    static void ResetForTests() {
        std::lock_guard<std::mutex> guard(lockObj);
        instance.store(nullptr, std::memory_order_release);
        storage().reset();
    }

  private:
    static std::unique_ptr<T>& storage() {
        static std::unique_ptr<T> owned;
        return owned;
    }
    static inline std::atomic<T*> instance{nullptr};
    static inline std::mutex lockObj;
};

}  // namespace rg::game
