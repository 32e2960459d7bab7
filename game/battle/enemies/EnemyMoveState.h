#pragma once
// How an enemy moves relative to the player's car. Cars run the whole cycle;
// aircraft and bosses use it too.
#include <cstdint>

namespace rg::game {

enum class EnemyMoveState : int32_t {
    HIGH_SPEED = 0,     // catching up from far behind
    CLOSE_WAIT = 1,     // holding back for a while
    CLOSE_ROLE = 2,     // closing in, drifting sideways
    ATTACH_ROLE = 3,    // alongside, trying to ram
    COL_ROLE = 4,       // dropping back after a ram
    TEACHING_MOVE = 5,  // level-1 opening: fixed speed until touched
};

}  // namespace rg::game
