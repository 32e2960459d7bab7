#include "game/battle/player/BulletLine.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/battle/GameCon.h"
#include "game/battle/player/BulletManager.h"
#include "game/core/config/GameConfig.h"
#include "game/core/events/OrbEvents.h"
#include "game/core/events/PayloadAs.h"

namespace rg::game {

namespace {

// The transform shots are cast from, if the battle has one.
Transform* AimOrigin() {
    GameCon* con = GameCon::Instance();
    BulletManager* bullets = con ? con->bulletManager.get() : nullptr;
    return bullets ? bullets->bulletOriginTran.get() : nullptr;
}

}  // namespace

void BulletLine::Start() {
    OrbEvents::Instance().AddAction(GameConfig::M_BULLET_LINE, this, &BulletLine::ShowLine);
    localScale = transform().localScale();
    startRotation_ = transform().localRotation();
    gameObject().SetActive(false);
}

void BulletLine::ShowLine(const std::any& data) {
    const float* s = PayloadAs<float>(data, "BulletLine", GameConfig::M_BULLET_LINE);
    if (!s) return;
    localScale.z = *s - kLengthTrim;
    if (localScale.z <= 0) {
        gameObject().SetActive(false);
        return;
    }
    Transform& t = transform();
    t.SetLocalRotation(startRotation_);
    t.SetLocalScale(localScale);
    hasHitPoint_ = false;
    if (Transform* aim = AimOrigin()) {
        hitPoint_ = aim->position() + aim->forward() * *s;
        hasHitPoint_ = true;
        ReachHit();
    }
    hideTime = kShowSeconds;
    gameObject().SetActive(true);
}

void BulletLine::ReachHit() {
    Transform& t = transform();
    const Vec3 to = hitPoint_ - t.position();
    const float length = glm::length(to);
    if (length < 1e-4f) return;
    t.SetForward(to / length);
    // The line's length is its z scale in its parent's frame.
    const Transform* parent = t.parent();
    const float parentScale = parent ? parent->lossyScale().z : 1.0f;
    t.SetLocalScale(
        Vec3(localScale.x, localScale.y, length / (parentScale != 0 ? parentScale : 1.0f)));
}

void BulletLine::Update() {
    if (hideTime > 0) {
        hideTime -= Time::deltaTime();
        if (hideTime <= 0) gameObject().SetActive(false);
    }
}

void BulletLine::LateUpdate() {
    // The gun has turned and moved with the car by now: follow the muzzle
    // with the start and keep the end on the hit.
    if (hasHitPoint_ && hideTime > 0) ReachHit();
}

}  // namespace rg::game
