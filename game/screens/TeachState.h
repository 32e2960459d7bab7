#pragma once
// States of the guided battle tutorial (TeachUI::Teaching and its per-frame
// machine).
#include <cstdint>

namespace rg::game {

enum class TeachState : int32_t { BEGIN = 0, AIMING = 1, SHOOT = 2, END = 3 };

}  // namespace rg::game
