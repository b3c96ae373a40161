// The way to a machine by the walking rules: the first move toward the nearest cell from which
// the figure faces it, for anything that walks the figure by itself, and that cell itself, for
// anything that puts the figure there at once.
#pragma once

#include <cstdint>

#include "hall/facing.h"
#include "hall/hall_state.h"
#include "walk/door_arrival.h"
#include "walk/walk_rules.h"

namespace walk {

struct Route {
    enum class Next {
        None,   // no cell the figure can get to faces the code
        Step,   // walk one cell in `direction`
        Face,   // here: turn (or stay turned) to `direction` to face it
    };
    Next next = Next::None;
    Facing direction = Facing::None;
};

// The first move of a shortest walk from `from` to a cell where the figure, blocked in some
// direction, faces a cell of `code` (as the facing probe reads it: from column 1 and row 1 on).
// Ties go to the direction the walk tick tries first (left, right, up, down).
Route routeToFace(const HallState& hall, CellPlace from, std::int16_t code);

// The same toward one cell, `target` (a door), whatever its code.
Route routeToFaceCell(const HallState& hall, CellPlace from, CellPlace target);

// The end of that walk: the cell, and the way the figure faces the code from there. None where
// no cell within reach faces it.
std::optional<Arrival> placeToFace(const HallState& hall, CellPlace from, std::int16_t code);

}  // namespace walk
