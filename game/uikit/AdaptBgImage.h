#pragma once
// Grows a background picture so that it covers its canvas: the width of
// screens relatively wider than the picture and, on a canvas that fits a
// tall screen's width, its height too. It is never shrunk.
#include "engine/core/Math.h"
#include "game/uikit/ScreenAdapter.h"

namespace rg::game {

class AdaptBgImage : public ScreenAdapter {
  protected:
    void Adapt() override;

  private:
    bool authoredTaken_ = false;
    Vec3 authoredScale_{1, 1, 1};
};

}  // namespace rg::game
