#pragma once
// One upgradable gun parameter as a linear function of the upgrade level:
// value(lv) = originValue + (lv - 1) * lvValue, and the price of the step
// lv -> lv + 1 = originCoin + (lv - 1) * lvCoin.
#include <cstdint>

namespace rg::game {

struct GPara {
    int32_t originValue = 0;  // value at level 1
    int32_t lvValue = 0;      // change per level (negative for the two times)
    int32_t maxLv = 0;        // highest level
    int32_t originCoin = 0;   // price of the step 1 -> 2
    int32_t lvCoin = 0;       // increase of the step price per level

    int32_t Value(int32_t lv) const { return Linear(originValue, lv, lvValue); }
    int32_t StepCoin(int32_t lv) const { return Linear(originCoin, lv, lvCoin); }

    // origin + (lv - 1) * step with the wrap-around of 32-bit integers (done
    // in unsigned arithmetic, where wrapping is defined).
    static int32_t Linear(int32_t origin, int32_t lv, int32_t step) {
        const uint32_t levels = uint32_t(lv) - 1u;
        return int32_t(uint32_t(origin) + levels * uint32_t(step));
    }
};

}  // namespace rg::game
