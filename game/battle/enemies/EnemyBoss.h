#pragma once
// Bosses: the manager-facing interface of the enemy that ends every third
// level. EnemyManager creates, files, hits and stops a boss through these
// members and reads its life for the last-bullet test; the boss's flight or
// drive, its cannon, the last-bullet sequence and the break-apart belong to
// the boss actor itself, which implements the operations below. Until a boss
// actor exists no "Enemy/Boss" template can be authored, so the boss pool
// is empty and a boss level cannot end by its boss.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace rg::game {

class EnemyCarCollision;

enum class BOSSTYPE : int32_t { AIRPLANE = 0, TANK = 1 };

class EnemyBoss : public Component {
public:
    int ID = 0;
    int proportion = 1;
    int LvFrom = 1;
    int life = 1;
    bool isDie = false;
    bool isStop = false;
    BOSSTYPE bOSSTYPE = BOSSTYPE::AIRPLANE;
    EnemyCarCollision* collisionScript = nullptr;

    virtual void InitData() = 0;
    virtual void UpdateLife(int lvBlood) = 0;
    virtual void UpdatePosition(Vec3 _pos) = 0;
    virtual void UpdateSpeed(float _roleSp, float _roleDis) = 0;
    virtual void UpdateFlyParameter(float _maxPosZ) = 0;
    virtual void Damage(int _damage) = 0;
    // The relay's instance id: the boss's key in the manager.
    virtual int InstanceID() const = 0;
};

}  // namespace rg::game
