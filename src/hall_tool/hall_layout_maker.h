// Lays out a hall for up to 30 games, by code: upright cabinets along the back wall, table
// cabinets in rows with chairs on both sides, the title board, vending machines, a coin-change
// machine and a clock. Every machine can be faced from the start cell, and the same games
// give the same hall byte for byte.
#pragma once

#include <string>
#include <vector>

namespace hall_tool {

struct HallPlan {
    std::string mapLine;           // 180 map characters, without a line end
    std::vector<int> gameOfMachine;  // machine n (from 1) runs game gameOfMachine[n - 1]
};

// `vertical[i]` tells whether game i has a vertical screen: such games go to the table
// cabinets first. At most 30 games.
HallPlan planHall(const std::vector<bool>& vertical);

}  // namespace hall_tool
