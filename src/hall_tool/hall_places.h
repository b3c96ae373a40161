// The places of a hall the layout maker made, changed one at a time so that everything else
// stays where it stands: a machine taken away leaves a free place (a vending machine on the
// back wall, a medal machine at a table), and a new machine or door takes the first free place,
// a table grown by one, or a new table.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "hall/door.h"
#include "walk/walk_rules.h"

namespace hall_tool {

// The cells of the machines of `mapLine`, in the order the hall numbers them.
std::vector<walk::CellPlace> machineCells(const std::string& mapLine);

// Takes away the machine at `cell`; its place becomes free.
void freePlace(std::string& mapLine, walk::CellPlace cell);

// Puts a machine in a free place, or a door when `door` (never on the back wall behind the
// start cell, where the figure would hide its sign); `doors` are the hall's doors now. Returns
// where, or nothing when the hall has no room left.
std::optional<walk::CellPlace> takePlace(std::string& mapLine, const std::vector<Door>& doors, bool door);

}  // namespace hall_tool
