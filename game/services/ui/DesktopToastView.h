#pragma once
// Draws the newest live desktop toast near the bottom of the screen, in a
// box that grows to hold every line of it, and hides itself while none is
// live.
#include <string>

#include "engine/core/Component.h"

namespace rg::ui {
class Text;
}

namespace rg::game {

class DesktopToastView : public Component {
  public:
    // Creates the view once per run (needs a current engine).
    static DesktopToastView* Ensure();

    const std::string& shownText() const { return shown_; }

    // Layout units of the overlay canvas.
    static constexpr float kBottom = 60;  // box's bottom edge above the screen's
    static constexpr float kMinHeight = 110;
    static constexpr float kPadding = 24;

  protected:
    void Update() override;

  private:
    void FitBoxToText();

    Ref<GameObject> box_;
    Ref<ui::Text> label_;
    std::string shown_;
};

}  // namespace rg::game
