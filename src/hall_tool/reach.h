// Where the figure can get to from its start cell, and which machines it can face from
// there, by the walk's own rules.
#pragma once

#include <array>
#include <vector>

#include "hall/mdl_kd.h"

namespace hall_tool {

constexpr int kStartColumn = 7;
constexpr int kStartRow = 4;

struct Reach {
    // reachable[column][row]: the figure can stand there.
    std::array<std::array<bool, mdl_kd::kRows>, mdl_kd::kColumns> reachable{};
    // faceable[n]: machine n (1 to 30) can be faced with its panel opening.
    std::array<bool, mdl_kd::kGames> faceable{};
    bool titleBoardFaceable = false;
};

Reach reachFromStart(const mdl_kd& kd);

}  // namespace hall_tool
