// The walking rules on their own: where a step may go and which cell a figure faces. The walk
// tick follows them, and so does anything that asks where the figure can get to.
#pragma once

#include <optional>

#include "hall/facing.h"
#include "hall/hall_state.h"

namespace walk {

struct CellPlace {
    int column;
    int row;
    bool operator==(const CellPlace&) const = default;
};

// Whether a step from (column, row) in a direction is blocked: by a cell of code 6 or more,
// or by the edge of the walkable area (columns 1 to 12, rows 0 to 9). Facing::None is blocked.
bool moveBlocked(const HallState& hall, int column, int row, Facing direction);

// The cell next to `from` in a direction, or nothing for Facing::None.
std::optional<CellPlace> neighbour(CellPlace from, Facing direction);

// The cell a figure in (column, row) facing `direction` looks at, or nothing where the facing
// probe does not look (column 0, row 0, or no direction yet).
std::optional<CellPlace> facedCell(int column, int row, Facing direction);

// The machine whose panel a facing code opens: 1 to 30, or 0 when the code opens no machine
// (not a machine, or one numbered beyond the game table).
int panelMachine(int facingCode);

}  // namespace walk
