#pragma once
// The full-screen panel of a desktop rewarded video: a dark cover that
// takes every touch, a countdown line and a close button. Closing once the
// countdown has run out earns the reward. It lives on its own object that
// survives scene loads and removes itself when the video closes.
#include "engine/core/Component.h"

namespace rg::ui {
class Text;
}

namespace rg::game {

class DesktopRewardBasedVideo;

class DesktopAdOverlay : public Component {
  public:
    // Puts the panel up over everything for `video` (which must outlive it).
    static DesktopAdOverlay* Open(DesktopRewardBasedVideo& video);

    // The countdown line as last shown (for tests and logs).
    const std::string& caption() const { return caption_; }
    // Presses the close button.
    void PressClose();

  protected:
    void Update() override;

  private:
    void Refresh();

    DesktopRewardBasedVideo* video_ = nullptr;  // owned by the desktop ads backend
    Ref<ui::Text> label_;
    std::string caption_;
};

}  // namespace rg::game
