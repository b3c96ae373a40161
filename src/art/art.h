// Every picture of the hall, painted by code: deterministic, no picture file at run time.
#pragma once

#include <optional>

#include "ui/picture.h"

namespace art {

// Opaque pictures.
ui::Picture hallBackground();  // 800 x 600: striped wall, skirting, checkered floor
ui::Picture panelFrame();      // 374 x 231: navy inside a raised yellow bevel
ui::Picture panelFrame(int width, int height);  // the same frame in another size
ui::Picture titleCard();       // 366 x 223: product name, credit line, rule, game pad

// Masked pictures.
ui::Picture windowIcon();  // 16 x 16, no transparent pixel

// The figure: direction 2 (down), 4 (left), 6 (right) or 8 (up); pose 0 to 5.
// 64 x 128, named "my<direction>/<pose>".
ui::Picture pose(int direction, int pose);

// Tile palette entry 0 to 71 (the map character with code entry + 32); 64 x 64, named
// "tile/<entry>". Entry 71 has no picture.
std::optional<ui::Picture> tile(int entry);

}  // namespace art
