#pragma once
// Moves its object along a quadratic (three control points) or cubic (four)
// Bézier curve over a duration of game time. The curve starts at the first
// control point, not at where the object is.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace rg::game {

class ActionBezier : public Component {
  public:
    void StartBezier2Move(float _time, Vec3 p0, Vec3 p1, Vec3 p2, bool _isLocal,
                          std::function<void()> _ac = {});
    void StartBezier3Move(float _time, Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, bool _isLocal,
                          std::function<void()> _ac = {});
    void StopAction();

    static Vec3 CalculateCubicBezier2Point(float t, Vec3 p0, Vec3 p1, Vec3 p2);
    static Vec3 CalculateCubicBezier3Point(float t, Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3);

    void Update() override;

    bool isBezier3 = false;
    Vec3 controlVec_0{0}, controlVec_1{0}, controlVec_2{0}, controlVec_3{0};
    std::function<void()> finishAc;
    float totalTime = 0;
    float actionTime = 0;
    bool enableAction = false;
    bool isLocalPos = false;

  private:
    void Begin(float time, bool isLocal, std::function<void()> ac);
};

}  // namespace rg::game
