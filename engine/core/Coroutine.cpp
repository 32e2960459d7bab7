#include "engine/core/Coroutine.h"

#include <exception>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace rg {

void Coroutine::promise_type::unhandled_exception() {
    // Game logic does not throw; if something below it does, log and let the
    // coroutine end rather than take the frame loop down.
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        log::Error("coroutine ended by exception: {}", e.what());
    } catch (...) {
        log::Error("coroutine ended by an unknown exception");
    }
}

namespace Wait {

Seconds::Seconds(double seconds) {
    request.kind = WaitKind::GameTime;
    request.until = Engine::Current().time().time + seconds;
}

RealSeconds::RealSeconds(double seconds) {
    request.kind = WaitKind::RealTime;
    request.until = Engine::Current().time().unscaledTime + seconds;
}

Until::Until(std::function<bool()> condition) {
    request.kind = WaitKind::Until;
    ready = condition();
    request.condition = std::move(condition);
}

}  // namespace Wait
}  // namespace rg
