#pragma once
// The backdrop of a banner strip: hides its own object and stretches
// `bgRect` `bannerH` units above and below its anchors, lifted clear of the
// bottom inset of the safe area.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace rg::ui {
class RectTransform;
}

namespace rg::game {

class AdaptBannerBg : public Component {
  public:
    Ref<ui::RectTransform> bgRect;
    float bannerH = 160;

    void Start() override;
};

}  // namespace rg::game
