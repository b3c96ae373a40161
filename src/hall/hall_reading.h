// A hall read from its folder: the one way the program at start-up, the program going through
// a door and keldora-hall's check read a hall. The map is laid out on the cell grid, the game
// list fills the game table, and the doors are read (not yet placed on the grid).
#pragma once

#include <string>
#include <vector>

#include "hall/door_list.h"
#include "hall/game_list.h"
#include "hall/hall_folder.h"
#include "hall/hall_layout.h"
#include "hall/hall_state.h"
#include "hall/map_line.h"

struct HallReading {
    HallState laidOut;                 // the cells as the map lays them out, and the game table
    std::vector<TilePlacement> tiles;  // the map's tiles, in placing order
    DoorList doors;                    // `doors.error`: a problem of the doors file; the hall works all the same
    std::u32string mapCharacters;      // the map's characters that the hall uses
    std::string mapUnopened;           // why the map could not be opened (the hall is then empty), or ""
    // Why there is no hall to show: the map or the game list could not be read; or "". The
    // doors are not read then, nor the game list after a map that could not be read.
    std::string error;
};

// What a person checking a hall wants to know beyond what the program uses.
struct HallReadingDetails {
    MapLineRest mapRest;      // what follows the map's characters
    GameListFacts listFacts;  // the game list read to its end
};

// Reads the hall in `folder`; with `details`, reads on to fill them in.
HallReading readHall(const HallFolder& folder, HallReadingDetails* details = nullptr);
