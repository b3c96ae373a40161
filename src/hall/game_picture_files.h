// Where a hall folder keeps its games' pictures: `snap/<short name>.png`, as artwork packs lay
// them out, or the first by name of `snap/<short name>/*.png`, as the emulator's snapshot key
// saves them. A hall without `snap/` has no pictures and costs one look for the folder.
#pragma once

#include <optional>
#include <string>

#include "hall/hall_folder.h"

inline constexpr const char* kPictureFolder = "snap";

// Whether the folder has a `snap/` (anything of that name: what it is shows when it is read).
bool hasPictureFolder(const HallFolder& folder);

// The picture file of the game `shortName`, as seen from the working directory, or none. A
// name that exists is returned whatever it is (a FIFO, a folder, a link loop), so that reading
// it can say what is wrong; a short name that could lead out of `snap/` has none.
std::optional<std::string> gamePictureFile(const HallFolder& folder, const std::string& shortName);
