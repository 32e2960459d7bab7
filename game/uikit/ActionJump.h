#pragma once
// Jumps its object from a start to an end world position along a parabola:
// it rises jumpH above the straight line at half time and lands on the end
// point when the duration of game time is over.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace rg::game {

class ActionJump : public Component {
  public:
    void StartJump(Vec3 sPos, Vec3 ePos, float t, std::function<void()> _action, float jumpH);
    // Puts the object on the end point at once, without the callback.
    void StopAction();
    bool IsAction() const { return isAction; }

    void Update() override;

    Vec3 startPos{0};
    Vec3 endPos{0};
    Vec3 delPos{0};
    float acTotalTime = 0;
    float acTime = 0;
    bool isAction = false;
    std::function<void()> action;
    float speedY = 0;
    float accelerateY = 0;

  private:
    void Finish(bool callBack);
};

}  // namespace rg::game
