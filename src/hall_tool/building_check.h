// `keldora-hall check --all`: every hall reachable through doors from one, each checked once
// (doors may lead round in loops), and the games that stand in more than one of them.
#pragma once

#include <string>
#include <vector>

#include "hall_tool/hall_check.h"

namespace hall_tool {

struct GameInHalls {
    std::string shortName;
    std::vector<std::string> folders;  // the halls that have it, in the order they were checked
};

struct BuildingCheck {
    std::vector<HallCheck> halls;            // the hall given first, then as their doors are found
    std::vector<GameInHalls> gamesInTwoHalls;  // a game in more than one hall: a problem

    bool sound() const;
};

BuildingCheck checkBuilding(const std::string& folder);

}  // namespace hall_tool
