/*
 * Keeps one process-wide list of messages, each stamped with the engine's unscaled time as it is
 * added, which is then filtered by time to find what is still on screen. Expired entries stay in
 * the list until Clear.
 */
#include "game/services/native/DesktopToasts.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/services/ui/DesktopToastView.h"

namespace rg::game {

namespace {
std::vector<DesktopToasts::Toast>& List() {
    static std::vector<DesktopToasts::Toast> toasts;
    return toasts;
}
}  // namespace

void DesktopToasts::Show(const std::string& text) {
    log::Info("toast: {}", text);
    const Engine* engine = Engine::TryCurrent();
    // With no engine running the toast is stamped 0.0 instead of failing.
    List().push_back({text, engine ? Engine::Current().time().unscaledTime : 0.0, 3.5});
    DesktopToastView::Ensure();
}

std::vector<DesktopToasts::Toast> DesktopToasts::Live(double now) {
    std::vector<Toast> live;
    for (const auto& t : List()) {
        // The window is half-open: a toast stamped 10.0 for 3.5 seconds is live from 10.0 up to,
        // but not at, 13.5.
        if (now >= t.shownAt && now < t.shownAt + t.seconds) live.push_back(t);
    }
    return live;
}

const std::vector<DesktopToasts::Toast>& DesktopToasts::All() { return List(); }

void DesktopToasts::Clear() { List().clear(); }

}  // namespace rg::game
