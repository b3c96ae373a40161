// Going through a door: the hall on the other side read whole before the figure leaves this
// one, and where the figure comes out. The program reads the hall's folder; a replay takes it
// from the trace.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "hall/door_list.h"
#include "hall/hall_folder.h"
#include "hall/hall_layout.h"
#include "hall/hall_state.h"
#include "walk/door_arrival.h"

struct EnteredHall {
    HallFolder folder;  // the folder, by its canonical path
    HallState laidOut;  // its cell grid (doors placed) and game table
    std::vector<TilePlacement> tiles;
    DoorList doors;  // its doors; `doors.error` is a problem of its doors file, entered all the same
    // Beside the door that leads back, facing out of it; none: the start cell.
    std::optional<walk::Arrival> arrival;
};

class HallEntrance {
public:
    virtual ~HallEntrance() = default;
    // The hall that `door` of the hall in `from` leads to, or none with `error` saying why,
    // beginning with `where` (the door's file and line).
    virtual std::optional<EnteredHall> enter(const HallFolder& from, const Door& door, const std::string& where,
                                             std::string& error) = 0;
    // The hall in `folder` itself, as the directory goes there (the figure's place is left to
    // the caller); or none with `error` saying why.
    virtual std::optional<EnteredHall> enterFolder(const HallFolder& folder, std::string& error) = 0;
};

// Reads the hall from its folder: map, game list and doors, as start-up does.
class FolderEntrance : public HallEntrance {
public:
    std::optional<EnteredHall> enter(const HallFolder& from, const Door& door, const std::string& where,
                                     std::string& error) override;
    std::optional<EnteredHall> enterFolder(const HallFolder& folder, std::string& error) override;
};

// Reads the hall's doors into it: its door cells made doors, and the list kept.
void addDoors(EnteredHall& hall, DoorList doors);
