#pragma once
// A one-shot warm-up in the battle scene: when the scene starts it stages
// one complete enemy hit (the impact burst and a bullet mark) on a hidden
// target of its own on the "InitObject" layer, so the first real hit of the
// battle does not pay for first-time work, then removes itself.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace rg {
class Template;
class Transform;
}  // namespace rg

namespace rg::game {

class BulletCon;

class InitObject : public Component {
  public:
    Ref<Transform> beginObj;                  // origin and direction of the staged shot
    Ref<BulletCon> _bullet;                   // used only for its impact effect
    std::shared_ptr<Template> decalTemplate;  // as for the mark manager

    static constexpr float kShotDistance = 150.0f;
    static constexpr float kLifeSeconds = 3.0f;

    void Start() override;

  private:
    void StageHit();
};

}  // namespace rg::game
