#include "game/uikit/ActionJump.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace rg::game {

void ActionJump::StartJump(Vec3 sPos, Vec3 ePos, float t, std::function<void()> _action,
                           float jumpH) {
    startPos = sPos;
    endPos = ePos;
    delPos = ePos - sPos;
    acTotalTime = t;
    acTime = 0;
    action = std::move(_action);
    isAction = true;
    // Rising with speedY against accelerateY peaks at half time h, jumpH up.
    const float h = t / 2;
    accelerateY = 2 * jumpH / (h * h);
    speedY = h * accelerateY;
}

void ActionJump::StopAction() { Finish(false); }

void ActionJump::Update() {
    if (!isAction) return;
    acTime += Time::deltaTime();
    if (acTime >= acTotalTime) {
        Finish(true);
        return;
    }
    Vec3 p = startPos + delPos * (acTime / acTotalTime);
    p.y += speedY * acTime - 0.5f * accelerateY * acTime * acTime;
    transform().SetPosition(p);
}

void ActionJump::Finish(bool callBack) {
    isAction = false;
    transform().SetPosition(endPos);
    // The callback is kept, as the jump has always done; a copy is called so
    // that a callback starting a new jump does not run into itself.
    if (callBack && action) {
        auto callback = action;
        callback();
    }
}

}  // namespace rg::game
