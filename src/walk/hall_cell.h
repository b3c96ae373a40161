// Reading a cell of the hall grid from the walk, with the grid's edge made safe.
#pragma once

#include <cstdint>

#include "hall/hall_state.h"

namespace walk {

// The code of cell (column, row). The walk never looks more than one cell beyond the area it
// keeps the figure in, which lies inside the grid; should a cell outside the grid ever be
// asked for, it reads as a wall, so nothing beyond the edge can be entered.
inline std::int16_t cellCode(const HallState& hall, int column, int row) {
    if (column < 0 || column >= HallState::kColumns || row < 0 || row >= HallState::kRows)
        return cell::kWall;
    return hall.grid[std::size_t(column)][std::size_t(row)];
}

}  // namespace walk
