#pragma once
// Moves its object in a straight line to an end point over a duration of game
// time, then calls an optional completion callback once.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace rg::game {

class ActionMove : public Component {
  public:
    // Starts (or restarts, dropping the earlier callback) a move from the
    // object's current position to `_end`, local or world per `isLocal`.
    void StartMove(float _time, Vec3 _end, bool isLocal, std::function<void()> _ac = {});
    // Stops where the object is; the callback is not called.
    void StopMove();
    bool isMoving() const { return enableMove; }

    void Update() override;

    Vec3 pointSart{0};
    Vec3 pointEnd{0};
    std::function<void()> finishAction;
    float moveT = 0;
    float totalTime = 0;
    bool enableMove = false;
    bool isLocalPos = false;

  private:
    void Place(Vec3 p);
};

}  // namespace rg::game
