#pragma once
// The backdrop of a banner strip: hides its own object and stretches
// `bgRect` `bannerH` units above and below its anchors, lifted clear of the
// bottom inset of the safe area (converted to the canvas's layout units).
#include "engine/core/Ref.h"
#include "game/uikit/ScreenAdapter.h"

namespace rg::ui {
class RectTransform;
}

namespace rg::game {

class AdaptBannerBg : public ScreenAdapter {
  public:
    Ref<ui::RectTransform> bgRect;
    float bannerH = 160;

  protected:
    void Adapt() override;
};

}  // namespace rg::game
