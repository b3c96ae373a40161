// What `keldora-hall check` prints: plain text for a person, or JSON for a script.
#pragma once

#include <string>

#include "hall_tool/building_check.h"
#include "hall_tool/hall_check.h"

namespace hall_tool {

// The grid and its legend, the machines and their games, then the problems and notes.
// `problemsOnly` leaves out all but the problems and notes.
std::string checkText(const HallCheck& hall, bool problemsOnly);

// The same facts as one JSON object.
std::string checkJson(const HallCheck& hall);

// 0 sound, 1 problems, 2 cannot be read.
int checkStatus(const HallCheck& hall);

// `check --all`: each hall's report under its folder's name, then the games in two halls.
std::string checkAllText(const BuildingCheck& building, bool problemsOnly);
std::string checkAllJson(const BuildingCheck& building);
// 0 every hall sound and no game in two, 2 the first hall cannot be read, else 1.
int checkAllStatus(const BuildingCheck& building);

}  // namespace hall_tool
