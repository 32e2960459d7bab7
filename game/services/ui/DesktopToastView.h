#pragma once
// Draws the newest live desktop toast near the bottom of the screen and
// hides itself while none is live.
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

    std::string TypeName() const override { return "DesktopToastView"; }
    const std::string& shownText() const { return shown_; }

protected:
    void Update() override;

private:
    GameObject* box_ = nullptr;
    ui::Text* label_ = nullptr;
    std::string shown_;
};

}  // namespace rg::game
