// Upright arcade cabinets: a top tile (marquee and screen) over a base tile (panel and body).
#pragma once

#include <string_view>

#include "art/canvas.h"
#include "art/machine_screen.h"

namespace art {

struct CabinetLook {
    enum class Marquee { None, Plain, Banded };  // Banded: white bands along the sign's edges
    enum class Game { Shooter, Fighter, Puzzle, Racer };  // what its screen shows
    Shades body;
    int top;  // the first row of the top tile the cabinet reaches
    Marquee marquee;
    Shades sign;  // marquee ground
    Rgb ink;      // marquee lettering
    std::string_view title;
    Shades bezel;  // the screen's surround
    Game game;
};

const CabinetLook& blueCabinet();
const CabinetLook& whiteCabinet();
const CabinetLook& redCabinet();
const CabinetLook& greyCabinet();

// The whole cabinet, two cells high: rows 0 to 63 are the top tile, 64 to 127 the base.
ui::Picture uprightCabinet(const CabinetLook& look);

}  // namespace art
