/*
 * Drives an object along a curve from a clock that Update advances. Both start methods store their
 * control points and the degree, then share Begin, which resets the clock and arms the update.
 * Update turns elapsed time into a fraction t, evaluates the chosen polynomial and writes a local
 * or world position. Starting again mid-flight replaces the curve and the callback, so the earlier
 * callback is never called.
 */
#include "game/uikit/ActionBezier.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace rg::game {

void ActionBezier::StartBezier2Move(float _time, Vec3 p0, Vec3 p1, Vec3 p2, bool _isLocal,
                                    std::function<void()> _ac) {
    controlVec_0 = p0;
    controlVec_1 = p1;
    controlVec_2 = p2;
    // controlVec_3 may still hold a point from an earlier cubic move; this flag keeps Update from
    // using it.
    isBezier3 = false;
    Begin(_time, _isLocal, std::move(_ac));
}

void ActionBezier::StartBezier3Move(float _time, Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, bool _isLocal,
                                    std::function<void()> _ac) {
    controlVec_0 = p0;
    controlVec_1 = p1;
    controlVec_2 = p2;
    controlVec_3 = p3;
    isBezier3 = true;
    Begin(_time, _isLocal, std::move(_ac));
}

void ActionBezier::Begin(float time, bool isLocal, std::function<void()> ac) {
    totalTime = time;
    finishAc = std::move(ac);
    isLocalPos = isLocal;
    actionTime = 0;
    enableAction = true;
}

void ActionBezier::StopAction() {
    // A stopped move doesn't report completion, and the object stays where the last update put it.
    finishAc = nullptr;
    enableAction = false;
}

Vec3 ActionBezier::CalculateCubicBezier2Point(float t, Vec3 p0, Vec3 p1, Vec3 p2) {
    const float u = 1 - t;
    // The weights sum to 1; at t = 0.5 they are 0.25, 0.5 and 0.25.
    return u * u * p0 + 2 * u * t * p1 + t * t * p2;
}

Vec3 ActionBezier::CalculateCubicBezier3Point(float t, Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3) {
    const float u = 1 - t;
    return u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
}

void ActionBezier::Update() {
    if (!enableAction) return;
    actionTime += Time::deltaTime();
    const bool done = actionTime >= totalTime;
    // Pinning t to 1 lands exactly on the last control point, and a zero totalTime finishes
    // without a division.
    const float t = done ? 1.0f : actionTime / totalTime;
    const Vec3 p =
        isBezier3
            ? CalculateCubicBezier3Point(t, controlVec_0, controlVec_1, controlVec_2, controlVec_3)
            : CalculateCubicBezier2Point(t, controlVec_0, controlVec_1, controlVec_2);
    if (isLocalPos) {
        transform().SetLocalPosition(p);
    } else {
        transform().SetPosition(p);
    }
    if (!done) return;
    // Disabled and forgotten before the call, so a callback may start anew.
    enableAction = false;
    auto callback = std::move(finishAc);
    finishAc = nullptr;
    if (callback) callback();
}

}  // namespace rg::game
