// Every game of the building: the games of the first hall and of every hall its doors lead
// to, each with the hall it stands in, as the directory lists them.
#pragma once

#include <string>
#include <vector>

#include "hall/hall_folder.h"
#include "hall/hall_state.h"

struct BuildingGame {
    std::string title;
    std::string shortName;
    // What the hall is called to a player: the sign of the door that leads there, or, for the
    // first hall and a door without a sign, the folder's name.
    std::string hallLabel;
    HallFolder hall;  // as reachHalls names it
    int machine = 0;  // the machine the game stands in, 1 to 30

    bool operator==(const BuildingGame&) const = default;
};

struct BuildingGames {
    std::vector<BuildingGame> games;  // hall by hall in the order reachHalls finds them, machine by machine
    // A line for each door that leads nowhere and each hall that cannot be read: they are left out.
    std::vector<std::string> problems;
};

// Reads the halls reachable from `start`. A game is listed once in its hall (a short name that
// stands in two machines, in the first), and only when its machine stands on the hall's map; a
// machine without a game is no game.
BuildingGames readBuildingGames(const HallFolder& start);

// The games of one hall laid out in `laidOut`, by the same rules, added to `games`.
void addHallGames(std::vector<BuildingGame>& games, const HallState& laidOut, const HallFolder& folder,
                  const std::string& label);
// What a hall is called when no door's sign names it: its folder's name.
std::string hallFolderName(const HallFolder& folder);
