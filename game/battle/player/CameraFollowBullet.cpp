/*
 * Steers the camera through the boss's last shot. The follow event stores the bullet and starts a
 * coroutine that places the camera and later turns trailing on, while LateUpdate aims at the
 * bullet throughout. The end event clears the bullet, which leaves the camera where it is.
 */
#include "game/battle/player/CameraFollowBullet.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/battle/player/BulletCon.h"
#include "game/core/config/GameConfig.h"
#include "game/core/events/OrbEvents.h"

namespace rg::game {

void CameraFollowBullet::Start() {
    OrbEvents& bus = OrbEvents::Instance();
    bus.AddAction(GameConfig::M_CAMERA_FOLLOW_BULLET, this, &CameraFollowBullet::FollowBullet);
    bus.AddAction(GameConfig::M_BOSS_LAST_BULLET_END, this, &CameraFollowBullet::LastBulletEnd);
}

void CameraFollowBullet::FollowBullet(const std::any& data) {
    BulletCon* bullet = nullptr;
    // any_cast needs the exact type: BulletCon posts a raw pointer, and a Ref is accepted as well.
    if (auto* p = std::any_cast<BulletCon*>(&data)) {
        bullet = *p;
    } else if (auto* r = std::any_cast<Ref<BulletCon>>(&data)) {
        bullet = r->get();
    }
    if (!bullet) {
        log::Error("M_CAMERA_FOLLOW_BULLET needs the last bullet as its payload");
        return;
    }
    followBullet = bullet;
    StartCoroutine(SetBeginPosition());
}

void CameraFollowBullet::LastBulletEnd() {
    followBullet = nullptr;
    isFollow = false;
}

Coroutine CameraFollowBullet::SetBeginPosition() {
    co_await Wait::EndOfFrame();
    if (BulletCon* bullet = followBullet.get()) {
        const Transform& b = bullet->transform();
        // Up minus right points up and to the left; normalizing keeps the whole offset at 1.1
        // units, about 0.78 along each axis.
        const Vec3 u = glm::normalize(b.up() - b.right());
        transform().SetPosition(b.position() + kSideOffset * u + kLookAhead * b.forward());
        lookAtPos = b.position() + kLookAhead * b.forward();
        transform().LookAt(lookAtPos);
    }
    co_await Wait::Seconds(kPlaceSeconds);
    isFollow = true;
}

void CameraFollowBullet::LateUpdate() {
    BulletCon* bullet = followBullet.get();
    if (!bullet) return;
    const Transform& b = bullet->transform();
    lookAtPos = b.position() + kLookAhead * b.forward();
    transform().LookAt(lookAtPos);
    if (!isFollow) return;
    if (bullet->isLastBulletFinish) {
        // Arrived: the camera stays where it is and watches the hit.
        isFollow = false;
        return;
    }
    const Vec3 cam = transform().position();
    // With the bullet 10 units straight ahead, the wanted spot is 8 units away and the camera
    // moves 0.08 this frame. Within 2 units it holds its position.
    if (glm::length(b.position() - cam) > kTrailDistance) {
        transform().SetPosition(cam +
                                (b.position() - kTrailDistance * b.forward() - cam) * kTrailShare);
    }
}

}  // namespace rg::game
