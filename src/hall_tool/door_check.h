// The doors of a hall as keldora-hall check sees them: where each leads, whether the figure can
// face it, whether the hall behind it has a door back.
#pragma once

#include <string>
#include <vector>

#include "hall/door_list.h"
#include "hall/hall_state.h"
#include "hall_tool/hall_check.h"

namespace hall_tool {

// The hall's cells with its doors standing in them: a door's cell is one the figure cannot walk
// into, whatever the map has there (a machine there is gone).
HallState withDoors(const HallState& state, const std::vector<Door>& doors);

// The folder a door of the hall in `folder` leads to, as the program finds it (through links),
// as seen from the working directory.
std::string doorTarget(const std::string& folder, const Door& door);

// Why no hall can be entered in `folder` (it is missing, is no folder, has no game list), or "".
std::string hallProblem(const std::string& folder);

// "the door to \"TARGET\"", as check's messages name a door.
std::string doorName(const Door& door);

// Fills hall.doors from `list` and adds a problem for each door that leads to no hall or cannot
// be faced, a note for each with no way back, and the doors file's own problem. Needs
// hall.reach taken with the doors standing.
void checkDoors(HallCheck& hall, const DoorList& list);

}  // namespace hall_tool
