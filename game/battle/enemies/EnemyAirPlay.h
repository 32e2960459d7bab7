#pragma once
// Enemy aircraft: the manager-facing interface of the flying enemies of the
// level pool. EnemyManager creates, files, hits and stops them through these
// members; the flight, the missiles and the wreck belong to the aircraft
// actor itself, which implements the operations below. Until an aircraft
// actor exists no "Enemy/AirPlane" template can be authored, so the pool
// simply holds no aircraft.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace rg::game {

class EnemyCarCollision;

class EnemyAirPlay : public Component {
public:
    int ID = 0;
    int proportion = 1;
    int LvFrom = 1;
    int life = 1;
    bool isDie = false;
    bool isStop = false;
    EnemyCarCollision* collisionScript = nullptr;

    virtual void InitData() = 0;
    virtual void UpdateLife(int lvBlood) = 0;
    virtual void UpdatePosition(Vec3 _pos) = 0;
    virtual void UpdateSpeed(float _roleSp, float _roleDis) = 0;
    virtual void UpdateFlyParameter(float _maxPosZ) = 0;
    virtual void Damage(int _damage) = 0;
    // The relay's instance id: the aircraft's key in the manager.
    virtual int InstanceID() const = 0;
};

}  // namespace rg::game
