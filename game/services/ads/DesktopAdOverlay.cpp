/*
 * Puts up the panel for a showing video and then only mirrors that video. A press on the button
 * goes to the video, which decides about the reward and leaves its showing state; the next Update
 * notices that and destroys the panel. The overlay itself grants nothing and keeps no time of its
 * own.
 */
#include "game/services/ads/DesktopAdOverlay.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "game/core/text/PlayerLanguage.h"
#include "game/services/ads/DesktopMobileAds.h"
#include "game/services/ui/OverlayWidgets.h"

namespace rg::game {

DesktopAdOverlay* DesktopAdOverlay::Open(DesktopRewardBasedVideo& video) {
    using namespace overlay;
    GameObject* root = OpenCanvas("DesktopAdOverlay", 32000);  // above every screen of the game
    GameObject* cover = Child(root, "Cover");
    Place(cover, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    Panel(cover, Color{0.05f, 0.05f, 0.08f, 1},
          true);  // the game below is hidden and gets no touch

    GameObject* safe = SafeArea(root);
    GameObject* title = Child(safe, "Title");
    Place(title, {0, 0.5f}, {1, 0.5f}, {0, 120}, {0, 160});
    Label(title, InPlayerLanguage("Rewarded video", "奖励视频"), 56, Color::White());

    GameObject* line = Child(safe, "Countdown");
    Place(line, {0, 0.5f}, {1, 0.5f}, {0, 100}, {0, 20});

    // The component sits on the canvas root, so the object that Update destroys is the whole
    // panel.
    auto* overlay = root->AddComponent<DesktopAdOverlay>();
    overlay->video_ = &video;
    overlay->label_ = Label(line, "", 48, Color::White());
    AddButton(safe, "Close", InPlayerLanguage("Close", "关闭"), {1, 1}, {220, 110}, {-140, -90},
              [overlay] { overlay->PressClose(); });
    // Fills the line at once, so the panel does not wait for its first Update with an empty
    // caption.
    overlay->Refresh();
    return overlay;
}

void DesktopAdOverlay::PressClose() {
    if (video_) video_->PressClose();
}

void DesktopAdOverlay::Refresh() {
    if (!video_ || !label_) return;
    const double left = video_->secondsLeft();
    // Rounded up, so 4.2 seconds left reads 5 and 0.3 reads 1; zero seconds is never shown as a
    // number.
    const int seconds = static_cast<int>(std::ceil(left));
    if (PlayerReadsChinese()) {
        caption_ = left > 0 ? fmt::format("{} 秒后获得奖励", seconds)
                            : std::string("已获得奖励，请关闭视频");
    } else {
        caption_ = left > 0 ? fmt::format("Reward in {} s", seconds)
                            : std::string("Reward earned - close the video");
    }
    label_->SetText(caption_);
}

void DesktopAdOverlay::Update() {
    if (!video_ || !video_->isShowing()) {
        Engine::Current().Destroy(&gameObject());
        // With the pointer cleared, a later PressClose or Refresh does nothing.
        video_ = nullptr;
        return;
    }
    Refresh();
}

}  // namespace rg::game
