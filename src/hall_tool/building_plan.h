// A building of halls for a collection larger than one hall holds: a hub whose doors lead to
// halls of at most so many games each, or, for a large collection, to group halls whose doors lead
// to those. The games are grouped by title (alphabetical ranges), year or maker, and every
// door says which range is behind it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/machine_list.h"

namespace hall_tool {

enum class GroupBy { Title, Year, Maker };

// "title", "year" or "maker"; nothing for another word.
std::optional<GroupBy> groupByNamed(std::string_view word);

struct PlannedHall {
    std::string folder;                  // relative to the hub's folder: "" for the hub, "a-f/a-c"
    std::string label;                   // what the doors that lead here say
    int parent = -1;                     // the hall it is entered from; -1 for the hub
    std::vector<int> halls;              // the halls its doors lead to, besides the way back
    std::vector<std::size_t> games;      // indices into Building::games, in their order
};

struct Building {
    std::vector<MachineInfo> games;  // in the order of the grouping
    std::vector<PlannedHall> halls;  // the hub first; every hall after the one it is entered from
};

// The most games a building holds: with the hub, a level of group halls and the halls of
// games, any game is at most two doors away from the hub.
constexpr std::size_t kMostBuildingGames = 10000;

// Sorts the games by `by` and shares them out into halls of at most `gamesPerHall`, each hall
// with at most `doorsPerHall` doors (the way back counted). At most kMostBuildingGames games.
Building planBuilding(std::vector<MachineInfo> games, GroupBy by, std::size_t gamesPerHall, std::size_t doorsPerHall);

}  // namespace hall_tool
