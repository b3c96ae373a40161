/*
 * Resolves a door's target, reads the hall there into an EnteredHall of its own and finds where
 * the figure comes out, so that a refusal gives a reason and leaves the caller's hall as it was.
 */
#include "app/hall_entrance.h"

#include "hall/hall_reading.h"

void addDoors(EnteredHall& hall, DoorList doors) {
    // The cells are placed while `doors` still holds the list; the move below gives it away.
    placeDoors(doors.doors, hall.laidOut.grid);
    hall.doors = std::move(doors);
}

std::optional<EnteredHall> FolderEntrance::enter(const HallFolder& from, const Door& door, const std::string& where,
                                                 std::string& error) {
    EnteredHall next;
    next.folder = from.behind(door);
    const std::string leadsTo = where + ": the door leads to " + door.target;
    if (const std::string why = next.folder.entryProblem(); !why.empty()) {
        error = leadsTo + ", which cannot be entered: " + why;
        return std::nullopt;
    }
    if (next.folder.isSameFolderAs(from)) {
        error = leadsTo + ", which is this hall itself";
        return std::nullopt;
    }
    HallReading reading = readHall(next.folder);
    if (!reading.error.empty()) {
        error = leadsTo + ": " + reading.error;
        return std::nullopt;
    }
    next.laidOut = std::move(reading.laidOut);
    next.tiles = std::move(reading.tiles);
    addDoors(next, std::move(reading.doors));
    // Out of the first door that leads back and has a cell beside it to come out on.
    for (const Door& back : next.doors.doors) {
        if (!next.folder.behind(back).isSameFolderAs(from)) continue;
        // Needs the grid with its doors already placed, so it comes after addDoors.
        next.arrival = walk::arrivalAt(next.laidOut, {back.column, back.row});
        // A door back that yields no place is passed over for the next; with none left, `arrival`
        // stays empty and the hall is entered all the same.
        if (next.arrival) break;
    }
    return next;
}
