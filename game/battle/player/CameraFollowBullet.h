#pragma once
// The battle camera's part in the boss's last shot: when the last bullet
// announces itself the camera jumps beside it (above and to its left, a
// little ahead), keeps looking just ahead of it, and after 0.3 s of game
// time trails it from behind until the bullet reaches its target. Nothing
// brings the camera back: the shot ends the level.
#include <any>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace rg::game {

class BulletCon;

class CameraFollowBullet : public Component {
  public:
    static constexpr float kSideOffset = 1.1f;    // beside the bullet, up and left
    static constexpr float kLookAhead = 0.17f;    // looks this far ahead of the bullet
    static constexpr float kPlaceSeconds = 0.3f;  // game time before trailing
    static constexpr float kTrailDistance = 2.0f;
    static constexpr float kTrailShare = 0.01f;  // share of the way per frame

    Ref<BulletCon> followBullet;  // the bullet watched; none outside the shot
    bool isFollow = false;        // trailing is on
    Vec3 lookAtPos{0, 0, 0};

    void Start() override;
    void LateUpdate() override;

  private:
    void FollowBullet(const std::any& data);
    void LastBulletEnd();
    Coroutine SetBeginPosition();
};

}  // namespace rg::game
