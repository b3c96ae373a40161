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
    // faceable[n]: machine n (1 to 30) can be faced with its panel opening.
    std::array<bool, HallState::kGames> faceable{};
    bool titleBoardFaceable = false;
};

Reach reachFromStart(const HallState& hall);

}  // namespace hall_tool
