#pragma once
// The battle layer of floating "+N" coin numbers: each M_ENEMY_COINS shows
// one near the kill, at height 3 above the road whatever the height of the
// kill, a little to its side.
#include <any>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace rg {
class Camera;
class Template;
namespace ui {
class RectTransform;
}
}  // namespace rg

namespace rg::game {

class GlodTip : public Component {
  public:
    static constexpr float kTipHeight = 3;
    static constexpr float kSideSpread = 4;

    // Authored: a template carrying a GlodTipItem.
    std::shared_ptr<Template> glodTipTemplate;
    // The battle camera (the main camera when left empty).
    Ref<Camera> worldCamera;
    // The interface camera.
    Ref<Camera> uiCamera;
    // Its own rectangle, found at start.
    Ref<ui::RectTransform> rectTran;

    void Start() override;

    // Handler of M_ENEMY_COINS (payload CoinsTip).
    void EnemyCoins(const std::any& tip);
};

}  // namespace rg::game
