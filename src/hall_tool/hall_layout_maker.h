// Lays out a hall for up to 30 games, by code: upright cabinets along the back wall, table
// cabinets in rows with chairs on both sides, the title board, vending machines, a coin-change
// machine and a clock; doors to other halls take some of those places, the back wall's first.
// Every machine and door can be faced from the start cell, and the same games give the same
// hall byte for byte.
#pragma once

#include <string>
#include <vector>

#include "walk/walk_rules.h"

namespace hall_tool {

struct HallPlan {
    std::string mapLine;           // 180 map characters, without a line end
    std::vector<int> gameOfMachine;  // machine n (from 1) runs game gameOfMachine[n - 1]
    std::vector<walk::CellPlace> doors;  // where door k stands; the map keeps a cell there the figure
                                   // cannot walk into
};

// Places for machines and doors together: nine on the back wall, four at each of six tables.
constexpr int kHallPlaces = 33;

// `vertical[i]` tells whether game i has a vertical screen: such games go to the table
// cabinets first. At most 30 games, and at most kHallPlaces games and doors.
HallPlan planHall(const std::vector<bool>& vertical, int doors = 0);

}  // namespace hall_tool
