/*
 * Flies, steers and bursts a bullet. InitData launches it and starts its life timer, Update steers
 * it, and a trigger contact leads to the car burst or the ground burst. Both bursts go through
 * ReadyFinish, which sets isFinish so that later contacts and the life timer leave the bullet
 * alone; Finish then reports through finishLife and destroys the object. An instant-hit carrier
 * skips InitData and goes straight to a burst followed by ClearBody.
 */
#include "game/battle/player/BulletCon.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/battle/effects/MeshDecalManager.h"
#include "game/core/audio/OrbAudioManager.h"
#include "game/core/config/GameConfig.h"
#include "game/core/config/PayloadRecords.h"
#include "game/core/events/OrbEvents.h"

namespace rg::game {

namespace {

// The length is tested first because normalizing a zero vector gives NaN; anything shorter than
// about 1e-6 yields the fallback.
Vec3 UnitOr(Vec3 v, Vec3 fallback) {
    return glm::dot(v, v) > 1e-12f ? glm::normalize(v) : fallback;
}

}  // namespace

void BulletCon::SetVelocity(Vec3 v) {
    if (Rigidbody* body = bulletRigid.get()) body->SetVelocity(v);
}

Vec3 BulletCon::Velocity() const {
    const Rigidbody* body = bulletRigid.get();
    return body ? body->velocity() : Vec3(0);
}

void BulletCon::InitData(Vec3 _pos, Vec3 _dir, int _damage, Transform* _targetTran) {
    Transform& t = transform();
    t.SetPosition(_pos);
    t.SetForward(_dir);
    SetVelocity(_dir * speed);
    speedDir = _dir;
    damage = _damage;
    targetTran = _targetTran;
    CallLater(&BulletCon::DestoryBullet, kLifeSeconds);
}

void BulletCon::Update() {
    if (isLastBullet) {
        // Closes 1% of the gap to 50 each frame: from 0 the speed becomes 0.5, then 0.995, and
        // nears 50 without passing it.
        lastBulletSp = lastBulletSp + (kLastBulletTopSpeed - lastBulletSp) * kLastBulletRamp;
        if (!isFinishMove) SetVelocity(speedDir * lastBulletSp);
    }
    // While its marker exists the bullet homes on it; the ramp above only
    // carries it on once the marker is gone.
    if (Transform* target = targetTran.get(); target && !isFinishMove) {
        const Vec3 to = target->position() - transform().position();
        SetVelocity(UnitOr(to, speedDir) * speed);
    }
}

void BulletCon::SetAsLastBullet() {
    isLastBullet = true;
    isLastBulletFinish = false;
    CallLater(&BulletCon::FinishLastBulletLife, kLastBulletSeconds);
    OrbEvents::Instance().PostEvent(GameConfig::M_CAMERA_FOLLOW_BULLET, this);
    lastBulletSp = 0;
    SetVelocity(Vec3(0));
}

void BulletCon::OnTriggerEnter(const Contact& other) {
    if (isFinish) return;
    if (other.CompareTag("Enemy")) {
        ContactEnemy(other);
    } else if (other.CompareTag("Ground")) {
        BoomForGround();
    }
}

void BulletCon::ContactEnemy(const Contact& other) {
    if (!isNoDamage) {
        Transform& t = transform();
        Transform* marker = targetTran.get();
        const Vec3 p = marker ? marker->position() : t.position();
        const Vec3 v = UnitOr(Velocity(), t.forward());
        RaycastHit hit;
        // The ray starts 5 units before p and runs for 10, so it searches 5 units on either side
        // of p for the car to attach to.
        if (Physics::Raycast(p - 5.0f * v, v, 10.0f, LayerMask::GetMask({"EnemyCar"}), hit)) {
            if (marker) {
                DecalInfo info;
                info.listRenderers = MeshDecalManager::RenderersToMark(*other.gameObject);
                info.normalDir = -t.forward();
                info.position = p;
                info.parentTran = &hit.gameObject->transform();
                OrbEvents::Instance().PostEvent(ForeignMessages::M_ADD_DECAL, info);
            }
            t.SetParent(&hit.gameObject->transform(), true);
        }
        t.SetPosition(p);
        ClearBody();
        OrbEvents::Instance().PostEvent(GameConfig::M_BULLET_CAR,
                                        BulletCarDamage{other.gameObject->GetInstanceID(), damage});
        if (isLastBullet) {
            // A hit at 1.5 s keeps the bullet until 3.5 s, so the 3-second time-out still fires;
            // this flag stops it from posting the end event again.
            isLastBulletFinish = true;
            Time::SetTimeScale(1);
            OrbEvents::Instance().PostEvent(GameConfig::M_BOSS_LAST_BULLET_END);
        }
    }
    // Outside the damage block, so a bullet marked isNoDamage still bursts.
    BoomForCar();
}

// Ends the sequence without dealing damage. BoomForCar sets isFinish, so a contact after the
// time-out cannot post the end event a second time.
void BulletCon::FinishLastBulletLife() {
    if (isLastBulletFinish) return;
    Time::SetTimeScale(1);
    OrbEvents::Instance().PostEvent(GameConfig::M_BOSS_LAST_BULLET_END);
    BoomForCar();
}

void BulletCon::BoomForCar() {
    ReadyFinish();
    if (GameObject* effect = carEffect.get()) effect->SetActive(true);
    CallLater(&BulletCon::Finish, kBurstSeconds);
}

void BulletCon::BoomForGround() {
    ReadyFinish();
    if (GameObject* effect = groundEffect.get()) effect->SetActive(true);
    CallLater(&BulletCon::Finish, kBurstSeconds);
    if (OrbAudioManager* audio = OrbAudioManager::Instance())
        audio->PlayEffect(GameConfig::Effect_Bullet_Ground, 0.3f);
}

void BulletCon::ReadyFinish() {
    isFinish = true;
    SetVelocity(Vec3(0));
}

void BulletCon::ClearBody() {
    isFinishMove = true;
    if (Transform* model = modelTran.get()) model->gameObject().SetActive(false);
    Engine& engine = Engine::Current();
    if (Rigidbody* body = bulletRigid.get()) {
        body->SetVelocity(Vec3(0));
        engine.Destroy(body);
    }
    if (BoxCollider* box = bulletCollider.get()) engine.Destroy(box);
    // With the reference cleared, later SetVelocity calls do nothing and Velocity returns zero.
    bulletRigid = nullptr;
    bulletCollider = nullptr;
}

void BulletCon::Finish() {
    if (finishLife) {
        // Called once: the bullet is gone after this.
        auto life = std::move(finishLife);
        // Emptied before the call, so a nested Finish cannot report the bullet twice.
        finishLife = nullptr;
        life(this);
    }
    Engine::Current().Destroy(&gameObject());
}

// A burst bullet is left to its own 2-second timer: one that bursts at 4.5 s stays until 6.5 s.
void BulletCon::DestoryBullet() {
    if (!isFinish) Finish();
}

}  // namespace rg::game
