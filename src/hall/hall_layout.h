// How the hall map's line becomes cell codes, machine numbers and tiles: the rule alone,
// without the file.
#pragma once

#include <string_view>
#include <vector>

#include "hall/door.h"
#include "hall/hall_state.h"
#include "hall/map_alphabet.h"

// One tile to place: the cell it stands in and the palette entry whose picture it shows.
struct TilePlacement {
    int column;
    int row;
    int entry;
    bool operator==(const TilePlacement&) const = default;
};

using CellGrid = decltype(HallState::grid);

// Writes the cells that the line reaches (one character per cell, in reading order, up to
// the 180th) and numbers the machines from code 10 on. Returns the tiles in placing order.
std::vector<TilePlacement> layOutHall(std::u32string_view line, CellGrid& cells);

// Makes each door's cell a door (cell::kDoor), whatever the map put there.
void placeDoors(const std::vector<Door>& doors, CellGrid& cells);
