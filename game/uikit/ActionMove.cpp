/*
 * Blends between two fixed points using a progress fraction that grows with game time. StartMove
 * captures both ends and the coordinate space, Update advances the fraction, and Place writes in
 * that same space.
 */
#include "game/uikit/ActionMove.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/uikit/TweenMath.h"

namespace rg::game {

void ActionMove::StartMove(float _time, Vec3 _end, bool isLocal, std::function<void()> _ac) {
    pointEnd = _end;
    finishAction = std::move(_ac);
    moveT = 0;
    totalTime = _time;
    isLocalPos = isLocal;
    enableMove = true;
    // Must be read in the space of _end, because Update blends the two points directly.
    pointSart = isLocal ? transform().localPosition() : transform().position();
}

void ActionMove::StopMove() {
    finishAction = nullptr;
    enableMove = false;
}

void ActionMove::Update() {
    if (!enableMove) return;
    // A fraction, not seconds: a 0.5 s frame of a 2 s move adds 0.25.
    moveT += Time::deltaTime() / totalTime;
    if (moveT >= 1) {
        // The last frame usually overshoots 1, so the end point is written exactly instead of
        // being extrapolated.
        Place(pointEnd);
        // Forget the callback before calling it, so that a callback which
        // starts a new move keeps that move's callback.
        enableMove = false;
        auto done = std::move(finishAction);
        finishAction = nullptr;
        if (done) done();
        return;
    }
    Place(LerpUnclamped(pointSart, pointEnd, moveT));
}

void ActionMove::Place(Vec3 p) {
    if (isLocalPos) {
        transform().SetLocalPosition(p);
    } else {
        transform().SetPosition(p);
    }
}

}  // namespace rg::game
