#include "game/battle/enemies/MissleCon.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/physics/Contact.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/particles/ParticleSystem.h"
#include "game/battle/enemies/EnemyWorld.h"
#include "game/core/config/GameConfig.h"
#include "game/core/events/OrbEvents.h"

namespace rg::game {

void MissleCon::Prepare(Vec3 _pos, bool gravity) {
    missleRigid = GetComponent<Rigidbody>();
    if (!missleRigid) missleRigid = gameObject().GetComponentInChildren<Rigidbody>(true);
    const auto particles = gameObject().GetComponentsInChildren<ParticleSystem>(true);
    boomParticleSystems.assign(particles.begin(), particles.end());
    transform().SetPosition(_pos);
    if (missleRigid) missleRigid->useGravity = gravity;
    CallLater(&MissleCon::FlyOff, kFlyOffSeconds);
}

void MissleCon::InitData(Vec3 _pos) {
    Prepare(_pos, false);
    const Vec3 car = EnemyWorld::RolePosition();
    // Toward the car's height and place along the road, at the missile's x.
    Vec3 d(0.0f, car.y - _pos.y, car.z - _pos.z);
    const float len = glm::length(d);
    d = len > 0 ? d / len : Vec3(0.0f, -1.0f, 0.0f);
    if (missleRigid)
        missleRigid->SetVelocity(Vec3(0.0f, 0.0f, EnemyWorld::RoleSpeed()) + kSpeed * d);
    // The model's nose is its back axis.
    transform().SetForward(-d);
}

int MissleCon::InstanceID() const { return gameObject().GetInstanceID(); }

void MissleCon::OnTriggerEnter(const Contact& other) {
    // One explosion: the burst stays on the road and may touch the next
    // road collider before it goes.
    if (isFinish || !other.CompareTag("Ground")) return;
    Explode();
}

void MissleCon::Explode() {
    CancelCall(&MissleCon::FlyOff);
    if (colGround) colGround(InstanceID());
    if (Rigidbody* body = missleRigid.get()) {
        body->useGravity = false;
        body->SetVelocity(Vec3(0.0f));
        body->SetAngularVelocity(Vec3(0.0f));
    }
    transform().SetRotation(Quat(1, 0, 0, 0));
    if (modelTran) modelTran->gameObject().SetActive(false);
    EnemyWorld::PlayEffect(GameConfig::Effect_CarBoom, 0.7f);
    for (const Ref<ParticleSystem>& ps : boomParticleSystems) {
        if (ps) ps->Play();
    }
    isFinish = true;
    Destroy(&gameObject(), kBurstSeconds);
    if (std::abs(transform().position().x - EnemyWorld::RolePosition().x) < kDamageWidth) {
        OrbEvents::Instance().PostEvent(GameConfig::M_DAMAGE_BY_MISSLE);
    }
}

void MissleCon::FlyOff() {
    if (isFinish) return;
    // Gone past the road without landing: forgotten and removed unseen.
    isFinish = true;
    if (colGround) colGround(InstanceID());
    Destroy(&gameObject());
}

}  // namespace rg::game
