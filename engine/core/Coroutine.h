#pragma once
// C++20 coroutines run by the engine for a component, Unity-style:
//
//   Coroutine Blink() {
//       co_await Wait::Seconds(2);        // game time (stops while paused)
//       co_await Wait::RealSeconds(0.5);  // real time
//       co_await Wait::EndOfFrame();      // after this frame has rendered
//       co_await Wait::Until([&] { return ready; });
//       co_await Wait::NextFrame();
//   }
//   StartCoroutine(Blink());
//
// A coroutine runs synchronously up to its first wait when it is created; the
// engine resumes it once its wait is over and stops it when its component's
// object is destroyed or deactivated.
#include <functional>
#include <utility>
#include "engine/core/CoroutineSupport.h"

namespace rg {

enum class WaitKind { NextFrame, GameTime, RealTime, EndOfFrame, Until };

struct WaitRequest {
    WaitKind kind = WaitKind::NextFrame;
    double until = 0;
    std::function<bool()> condition;
};

class Coroutine {
  public:
    struct promise_type {
        WaitRequest wait;
        int waitFrame = 0;  // frame in which the current wait began
        Coroutine get_return_object() {
            return Coroutine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Coroutine() = default;
    explicit Coroutine(Handle h) : h_(h) {}
    Coroutine(Coroutine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Coroutine& operator=(Coroutine&& o) noexcept {
        if (this != &o) {
            Reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Coroutine(const Coroutine&) = delete;
    Coroutine& operator=(const Coroutine&) = delete;
    ~Coroutine() { Reset(); }

    bool done() const { return !h_ || h_.done(); }
    Handle Release() { return std::exchange(h_, {}); }

  private:
    void Reset() {
        if (h_) h_.destroy();
        h_ = {};
    }
    Handle h_;
};

namespace Wait {

// Base for the awaitables below: stores the wait in the coroutine's promise.
struct Awaitable {
    WaitRequest request;
    bool ready = false;
    bool await_ready() const noexcept { return ready; }
    void await_suspend(Coroutine::Handle h) { h.promise().wait = std::move(request); }
    void await_resume() const noexcept {}
};

struct Seconds : Awaitable {
    explicit Seconds(double seconds);  // game time
};
struct RealSeconds : Awaitable {
    explicit RealSeconds(double seconds);  // unscaled time
};
struct EndOfFrame : Awaitable {
    EndOfFrame() { request.kind = WaitKind::EndOfFrame; }
};
struct NextFrame : Awaitable {
    NextFrame() { request.kind = WaitKind::NextFrame; }
};
// The condition should capture only pointers or references (`this`, `&x`):
// GCC 12 may release the temporaries of a co_await expression twice when a
// suspended coroutine is destroyed, so a captured shared_ptr or string would
// be freed while still in use.
struct Until : Awaitable {
    explicit Until(std::function<bool()> condition);
};

}  // namespace Wait

// Identifies a running coroutine for StopCoroutine; 0 is none.
using CoroutineId = unsigned long long;

}  // namespace rg
