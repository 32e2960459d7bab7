#pragma once
// The transient messages shown on a desktop screen (toasts). The bridge adds
// them; the window's UI draws the live ones; each also goes to the log.
#include <string>
#include <vector>

namespace rg::game {

class DesktopToasts {
  public:
    struct Toast {
        std::string text;
        double shownAt = 0;  // real game clock
        double seconds = 3.5;
    };

    static void Show(const std::string& text);
    // Toasts still on screen at `now` (real game clock).
    static std::vector<Toast> Live(double now);
    static const std::vector<Toast>& All();
    static void Clear();
};

}  // namespace rg::game
