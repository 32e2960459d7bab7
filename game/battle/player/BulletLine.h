#pragma once
// The tracer in front of the muzzle: on each resolved hit it stretches to
// the hit point and shows for 0.04 seconds. The hit lies on the aim line
// (the bullet manager's aim origin and forward axis) at the reported
// distance; while it shows, the tracer runs from where the muzzle is in that
// frame to that point, so a gun that keeps turning does not swing the line
// past the target. Without an aim origin to measure from it stretches along
// its own axis, by the reported distance less the trim.
#include <any>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace rg::game {

class BulletLine : public Component {
  public:
    // The tracer starts in front of the muzzle, so it is this much shorter
    // than the distance from the aim origin to the hit.
    static constexpr float kLengthTrim = 0.8f;
    static constexpr float kShowSeconds = 0.04f;

    Vec3 localScale{1, 1, 1};  // scale at start; z replaced per hit
    float hideTime = 0;        // seconds until it hides

    void Start() override;
    void Update() override;
    void LateUpdate() override;

  private:
    void ShowLine(const std::any& data);
    // Points the line from where it is at `hitPoint_` and sizes it to reach.
    void ReachHit();

    Quat startRotation_{1, 0, 0, 0};  // local rotation at start
    bool hasHitPoint_ = false;
    Vec3 hitPoint_{0};  // world point the shown line ends at
};

}  // namespace rg::game
