// Where the figure can get to from its start cell, and which machines it can face from
// there, by the walk's own rules.
#pragma once

#include <array>
#include <vector>

#include "hall/hall_state.h"

namespace hall_tool {

struct Reach {
    // reachable[column][row]: the figure can stand there.
    std::array<std::array<bool, HallState::kRows>, HallState::kColumns> reachable{};
    // faced[column][row]: the figure can stand beside the cell, facing it, its way blocked
    // there (as it faces a machine or a door).
    std::array<std::array<bool, HallState::kRows>, HallState::kColumns> faced{};
    // faceable[n]: machine n (1 to 30) can be faced with its panel opening.
    std::array<bool, HallState::kGames> faceable{};
    bool titleBoardFaceable = false;
};

Reach reachFromStart(const HallState& hall);

}  // namespace hall_tool
