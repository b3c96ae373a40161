// 機材配置: reads the hall map file into hallmap and places a tile for each of its characters.
#pragma once

#include <string>
#include <vector>

#include "form/formmain.h"
#include "form/palettes.h"
#include "hall/hall_layout.h"
#include "hall/mdl_kd.h"

// The hall map: a file in the working directory.
inline constexpr const char* kHallMapFile = "KELDORA.MAP";

struct MapOutcome {
    std::vector<TilePlacement> tiles;  // in placing order
    std::string error;                 // non-empty: the open file could not be read (fatal)
};

// A map that cannot be opened (missing, no access, a directory) leaves the hall empty and is
// no error. Cells are written and tiles placed only when the whole line has been read.
MapOutcome 機材配置(formmain& form, mdl_kd& kd, formmonopalet& palette, const std::string& path = kHallMapFile);
