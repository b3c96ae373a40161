// A hall folder read exactly as keldora reads it, with everything a person should know about
// it: where the machines stand, which can be faced, and each problem of its files.
#pragma once

#include <string>
#include <vector>

#include "hall/door_list.h"
#include "hall/game_list.h"
#include "hall/hall_state.h"
#include "hall_tool/reach.h"

namespace hall_tool {

struct Problem {
    std::string file;  // the file's name in the folder
    int row = -1;      // the cell concerned, or -1
    int column = -1;
    std::string message;
    bool note = false;  // worth knowing, but the hall works as meant with it
};

struct MachinePlace {
    int number;  // 1, 2, … in the map's reading order
    int column;
    int row;
};

// A door of the hall and what keeps it from working as meant.
struct DoorPlace {
    Door door;
    std::string targetFolder;   // the folder it leads to, as seen from the working directory
    std::string targetProblem;  // why no hall can be entered there, or ""
    bool faceable = false;      // the figure can face it from its start cell
    bool wayBack = true;        // the hall behind it has a door back here (known when it is a hall)
};

struct HallCheck {
    std::string folder;
    std::string unreadable;  // non-empty: why the folder cannot be read at all
    HallState state;
    std::u32string line;  // the map's characters that the hall uses
    GameListFacts listFacts;
    std::vector<MachinePlace> machines;  // in number order
    std::vector<DoorPlace> doors;        // in the doors file's order
    Reach reach;
    std::vector<Problem> problems;

    // How many of the game list's games are stored (at most 30).
    int gamesStored() const;
    bool sound() const;  // no problem but notes
};

HallCheck checkHall(const std::string& folder);

}  // namespace hall_tool
