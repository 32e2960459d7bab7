#pragma once
// Small value records carried as message payloads (see GameConfig for the
// messages that carry them).
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace rg {
class MeshRenderer;
class Transform;
}  // namespace rg

namespace rg::game {

// M_BULLET_CAR: a bullet hit the enemy filed under carIdKey (the instance id
// of the enemy's collision relay object).
struct BulletCarDamage {
    int32_t carIdKey = 0;
    int32_t damage = 0;
};

// M_ENEMY_COINS: coins earned by a kill at a world position.
struct CoinsTip {
    Vec3 pos{0};
    int32_t number = 0;
    CoinsTip() = default;
    CoinsTip(Vec3 _pos, int32_t _num) : pos(_pos), number(_num) {}
};

// M_ADD_MISSLE: launch missile template `id` at `pos`.
struct MissleInfo {
    int32_t id = 0;
    Vec3 pos{0};
};

// M_ADD_DECAL: put a bullet mark on the hit surface.
struct DecalInfo {
    std::vector<Ref<MeshRenderer>> listRenderers;
    Vec3 normalDir{0};
    Vec3 position{0};
    Ref<Transform> parentTran;
};

}  // namespace rg::game
