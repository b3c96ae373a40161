// What keldora says when start-up stops in a folder that has no game list at all: most likely
// it was started outside a hall, so the message names the folder and the ways to a hall.
#pragma once

#include <filesystem>
#include <string>

#include "hall/hall_folder.h"

// The message for start-up's `error` in `folder` (the folder the program runs in): the error
// itself when the folder has a game list of any kind (a file that cannot be read, a folder, a
// broken link), and otherwise the error followed by the folder and what to do instead. When
// the folder is the user's own hall (`userHall`), which the first start makes whole, a folder
// without a game list was left half-made: the message says to move it aside, so that it is
// made anew.
std::string startUpMessage(const std::string& error, const std::filesystem::path& folder, bool userHall = false);

// The hall folder from the root, links resolved (the working directory for an empty path);
// empty when it cannot be told (it was removed).
std::filesystem::path folderFromRoot(const HallFolder& folder);
