// Lays out a hall by code: upright cabinets along the back wall, table cabinets in rows with
// chairs on both sides, the title board, vending machines, a coin-change machine and a clock;
// doors to other halls take some of those places, the back wall's first. Nothing stands on a
// row the window shows only in part, and no door behind the start cell. Every machine and door
// can be faced from the start cell, and the same games give the same hall byte for byte.
#pragma once

#include <string>
#include <vector>

#include "hall/map_alphabet.h"
#include "hall_tool/window_rows.h"
#include "walk/walk_rules.h"

namespace hall_tool {

struct HallPlan {
    std::string mapLine;           // 180 map characters, without a line end
    std::vector<int> gameOfMachine;  // machine n (from 1) runs game gameOfMachine[n - 1]
    std::vector<walk::CellPlace> doors;  // where door k stands; the map keeps a cell there the figure
                                   // cannot walk into
};

// Places for machines and doors together: nine on the back wall, and three at each of six
// tables, in rows 6 to the last row the window shows whole.
constexpr int kHallPlaces = 9 + 6 * (kLastWholeRow - 5);
// A hall of doors alone has a place less: the cell behind the start cell is no door.
constexpr int kMostDoors = kHallPlaces - 1;
// The most games a made hall holds: one hall of games alone, or, in a building, a hall of
// games with its door back.
constexpr int kMostGamesInHall = kHallPlaces;
constexpr int kMostGamesBehindDoor = kHallPlaces - 1;

// The places as the maker lays them out, for those that change a made hall: upright cabinets
// on the back wall in columns kFirstUpright on, tables with their top in kTableTopRow and
// their machines below it down to kLastWholeRow, in the columns given (most wanted first).
inline constexpr int kFirstUpright = 2;
inline constexpr int kUprights = 9;
inline constexpr int kTableTopRow = 5;
inline constexpr int kTableColumnsByPreference[] = {6, 8, 4, 10, 2, 12};
// The looks the maker gives the furniture of a column.
Look cabinetLook(int column);
Look tableLook(int column);
Look chairLook(int column);

// `vertical[i]` tells whether game i has a vertical screen: such games go to the table
// cabinets first. At most kHallPlaces games and doors, at most kMostDoors doors alone.
HallPlan planHall(const std::vector<bool>& vertical, int doors = 0);

}  // namespace hall_tool
