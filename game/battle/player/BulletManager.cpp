/*
 * Turns gun-shot events into hits by casting a ray from the aim origin. GunShot leads to
 * BulletDamage, which applies an instant hit, or hands a shot that would kill the boss to
 * AddBullet. AddBullet launches a flying bullet, keeps it in the bullets list until its finishLife
 * callback removes it, and sets isInLastBullet, after which shots at enemies have no effect.
 * Damage, muzzle and boss state arrive through events registered in Start, and a missing aim
 * origin turns shots into no-ops.
 */
#include "game/battle/player/BulletManager.h"

#include <algorithm>

#include "engine/assets/Instantiate.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/anim/Animation.h"
#include "game/battle/GameCon.h"
#include "game/battle/effects/MeshDecalManager.h"
#include "game/battle/enemies/EnemyManager.h"
#include "game/battle/player/BulletCon.h"
#include "game/core/config/GameConfig.h"
#include "game/core/config/PayloadRecords.h"
#include "game/core/events/OrbEvents.h"
#include "game/core/events/PayloadAs.h"

namespace rg::game {

namespace {

EnemyManager* Enemies() {
    GameCon* con = GameCon::Instance();
    return con ? con->enemyManager.get() : nullptr;
}

// Remaining life of the boss filed under the hit object, 0 for anything else.
int BossBloodOf(const GameObject& hit) {
    EnemyManager* enemies = Enemies();
    return enemies ? enemies->BossBlood(hit.GetInstanceID()) : 0;
}

DecalInfo MakeDecal(GameObject& renderersOf, Vec3 normal, Vec3 position, Transform& parent) {
    DecalInfo info;
    info.listRenderers = MeshDecalManager::RenderersToMark(renderersOf);
    info.normalDir = normal;
    info.position = position;
    info.parentTran = &parent;
    return info;
}

}  // namespace

void BulletManager::Start() {
    bullets.clear();
    isBossTime = false;
    OrbEvents& bus = OrbEvents::Instance();
    bus.AddAction(GameConfig::M_GUN_SHOT, this, &BulletManager::GunShot);
    bus.AddAction(GameConfig::M_UPDATE_BULLET_DAMAGE, this, &BulletManager::UpdateBulletDamage);
    bus.AddAction(GameConfig::M_UPDATE_BULLET_INIT_TRAN, this,
                  &BulletManager::UpdateBulletInitTran);
    bus.AddAction(GameConfig::M_BOSS_IS_BOSS_TIME, this, &BulletManager::BossTime);
}

void BulletManager::UpdateBulletDamage(const std::any& data) {
    if (const int* d = PayloadAs<int>(data, "BulletManager", GameConfig::M_UPDATE_BULLET_DAMAGE))
        bulletDamage = *d;
}

void BulletManager::UpdateBulletInitTran(const std::any& data) {
    if (Transform* const* t =
            PayloadAs<Transform*>(data, "BulletManager", GameConfig::M_UPDATE_BULLET_INIT_TRAN))
        gunBulletInit = *t;
}

void BulletManager::BossTime() { isBossTime = true; }

// Casts against EnemyCar alone, whereas BulletDamage also includes the Ground layer, so a ground
// surface in front of the enemy does not affect this answer.
bool BulletManager::IsAmingEnemyCar() const {
    const Transform* origin = bulletOriginTran.get();
    if (!origin) return false;
    RaycastHit hit;
    return Physics::Raycast(origin->position(), origin->forward(), kShotDistance,
                            LayerMask::GetMask({"EnemyCar"}), hit) &&
           hit.gameObject->CompareTag("Enemy");
}

void BulletManager::GunShot() { BulletDamage(); }

void BulletManager::PlayReticleHit() {
    if (Animation* ani = miaoZhunAni.get()) ani->Play();
}

// Parents the carrier to the hit object so the burst moves with it. Returns null without a
// template or a BulletCon on the instance, so callers must check the result.
BulletCon* BulletManager::CreateImpact(const RaycastHit& hit, Vec3 dir) {
    if (!bulletTemplate) return nullptr;
    GameObject* obj =
        Instantiate(*bulletTemplate, hit.point, LookAlong(dir, kUp), &hit.gameObject->transform());
    return obj ? obj->GetComponent<BulletCon>() : nullptr;
}

void BulletManager::BulletDamage() {
    const Transform* origin = bulletOriginTran.get();
    if (!origin) return;
    const Vec3 d = origin->forward();
    const Vec3 o = origin->position();
    RaycastHit hit;
    if (!Physics::Raycast(o, d, kShotDistance, LayerMask::GetMask({"EnemyCar", "Ground"}), hit))
        return;
    GameObject& target = *hit.gameObject;

    if (target.CompareTag("Enemy")) {
        // Only a real boss (life above 0) makes the killing shot a flying bullet.
        const int bossBlood = isBossTime ? BossBloodOf(target) : 0;
        // With bulletDamage 5, a boss at 5 or 3 life gets the flying bullet, while one at 6 takes
        // an ordinary instant hit. A life of 0 means no boss and must not pass.
        if (bossBlood > 0 && bossBlood <= bulletDamage) AddBullet();
        // Tested after AddBullet because that call may have just set the flag: the flying bullet
        // then carries the damage. If AddBullet could not create a bullet, the flag stays false
        // and the shot lands as an instant hit.
        if (isInLastBullet) return;

        if (BulletCon* impact = CreateImpact(hit, d)) {
            impact->BoomForCar();
            impact->ClearBody();
        }
        OrbEvents& bus = OrbEvents::Instance();
        // The mark faces back along the shot, not along the surface normal.
        bus.PostEvent(ForeignMessages::M_ADD_DECAL,
                      MakeDecal(target, -d, hit.point, target.transform()));
        bus.PostEvent(GameConfig::M_BULLET_CAR,
                      BulletCarDamage{target.GetInstanceID(), bulletDamage});
        // Measured from the aim origin, since BulletLine rebuilds the end point from that same
        // origin. The payload must stay a float, the type it reads.
        bus.PostEvent(GameConfig::M_BULLET_LINE, glm::distance(o, hit.point));
        PlayReticleHit();
    } else if (target.CompareTag("Ground")) {
        if (BulletCon* impact = CreateImpact(hit, d)) {
            impact->BoomForGround();
            impact->ClearBody();
        }
    }
}

// Casts its own ray and checks the boss's life again, so it does not depend on BulletDamage having
// run first. When the killing conditions do not hold, the bullet still flies with normal damage,
// but no last-bullet sequence starts.
void BulletManager::AddBullet() {
    if (isInLastBullet) return;
    const Transform* origin = bulletOriginTran.get();
    if (!origin) return;
    RaycastHit hit;
    if (!Physics::Raycast(origin->position(), origin->forward(), kShotDistance,
                          LayerMask::GetMask({"EnemyCar"}), hit))
        return;
    GameObject& target = *hit.gameObject;

    PlayReticleHit();
    Transform* marker = nullptr;
    if (bulletTargetTemplate) {
        if (GameObject* m = Instantiate(*bulletTargetTemplate, hit.point, Quat(1, 0, 0, 0),
                                        &target.transform()))
            marker = &m->transform();
    } else {
        log::Warn("BulletManager: no target marker template; the last bullet flies straight");
    }

    if (!bulletTemplate) return;
    GameObject* obj = Instantiate(*bulletTemplate, &transform());
    BulletCon* bullet = obj ? obj->GetComponent<BulletCon>() : nullptr;
    if (!bullet) return;
    bullets.emplace_back(bullet);
    const Vec3 start = gunBulletInit ? gunBulletInit->position() : origin->position();
    // The muzzle can sit off the aim ray, so the direction is taken from the start point to the
    // hit. The aim direction serves only when the two points coincide.
    Vec3 dir = hit.point - start;
    dir = glm::dot(dir, dir) > 1e-12f ? glm::normalize(dir) : origin->forward();
    bullet->InitData(start, dir, bulletDamage, marker);
    // The bullet can outlive the manager, so the callback holds a Ref and tests it before use.
    bullet->finishLife = [self = Ref<BulletManager>(this)](BulletCon* b) {
        if (self) self->BulletFinishLife(b);
    };

    const int bossBlood = isBossTime ? BossBloodOf(target) : 0;
    if (target.CompareTag("Enemy") && bossBlood > 0 && bulletDamage >= bossBlood) {
        isInLastBullet = true;
        // The new bullet was appended above, so it is the final entry. With three bullets in
        // flight, the first two become harmless and only the third can deliver the killing hit.
        for (size_t i = 0; i < bullets.size(); ++i) {
            BulletCon* b = bullets[i].get();
            if (!b) continue;
            if (i + 1 == bullets.size()) {
                // Must follow InitData, whose launch velocity this call resets to zero.
                b->SetAsLastBullet();
            } else {
                b->isNoDamage = true;
            }
        }
        OrbEvents::Instance().PostEvent(GameConfig::M_BOSS_LAST_BULLET_BEGIN);
    }
}

// Runs from Finish before the bullet is destroyed, so the pointer still matches its entry; a
// bullet not in the list is ignored.
void BulletManager::BulletFinishLife(BulletCon* _bullet) {
    auto it = std::find_if(bullets.begin(), bullets.end(),
                           [_bullet](const Ref<BulletCon>& b) { return b.get() == _bullet; });
    if (it != bullets.end()) bullets.erase(it);
}

}  // namespace rg::game
