#include "game/battle/player/BulletLine.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/core/config/GameConfig.h"
#include "game/core/events/OrbEvents.h"

namespace rg::game {

void BulletLine::Start() {
    OrbEvents::Instance().AddAction(GameConfig::M_BULLET_LINE, this, &BulletLine::ShowLine);
    localScale = transform().localScale();
    gameObject().SetActive(false);
}

void BulletLine::ShowLine(const std::any& data) {
    const float* s = std::any_cast<float>(&data);
    if (!s) {
        log::Warn("BulletLine: M_BULLET_LINE without a float payload");
        return;
    }
    localScale.z = *s - kLengthTrim;
    if (localScale.z > 0) {
        transform().SetLocalScale(localScale);
        hideTime = kShowSeconds;
        gameObject().SetActive(true);
    } else {
        gameObject().SetActive(false);
    }
}

void BulletLine::Update() {
    if (hideTime > 0) {
        hideTime -= Time::deltaTime();
        if (hideTime <= 0) gameObject().SetActive(false);
    }
}

}  // namespace rg::game
