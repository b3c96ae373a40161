// Reading the hall map file into the hall grid and the list of tiles its characters show.
#pragma once

#include <string>
#include <vector>

#include "hall/hall_layout.h"
#include "hall/hall_state.h"
#include "hall/map_line.h"

struct MapOutcome {
    std::vector<TilePlacement> tiles;  // in placing order
    std::string error;                 // non-empty: the open file could not be read (fatal)
    std::string unopened;              // why the map could not be opened (the hall is empty), or ""
    std::u32string characters;         // the characters the hall uses, as read
};

// A map that cannot be opened (missing, no access, a directory) leaves the hall empty and is
// no error. Cells are written and tiles listed only when the whole line has been read.
// `path` is the map file as seen from the working directory (HallFolder::mapFile).
// With `rest`, what follows those characters is told too.
MapOutcome readHallMap(HallState& hall, const std::string& path, MapLineRest* rest = nullptr);
