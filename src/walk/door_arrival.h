// Doors from the walk's side: which door the figure faces, and where it comes out of one.
#pragma once

#include <optional>
#include <vector>

#include "hall/door.h"
#include "hall/facing.h"
#include "hall/hall_state.h"
#include "walk/walk_rules.h"

namespace walk {

// The door (its index in `doors`) on the cell the figure in (column, row) faces, as the facing
// probe finds the cell; none when it faces no door.
std::optional<std::size_t> facedDoor(const std::vector<Door>& doors, int column, int row, Facing facing);

struct Arrival {
    CellPlace cell;
    Facing facing;
    bool operator==(const Arrival&) const = default;
};

// Where the figure stands on coming out of the door on `door`: the first cell beside it, below,
// right, left or above, that it may stand in and from which it faces the door, facing away
// from the door. None when no cell beside the door is such a cell.
std::optional<Arrival> arrivalAt(const HallState& hall, CellPlace door);

}  // namespace walk
