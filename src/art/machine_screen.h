// Where a machine shows its game: the glass of its screen, in the tile of the machine's own
// cell (the cell that holds its number). A screen may reach into the tile of the cell above:
// its rows above 0 lie there, 64 rows up.
#pragma once

#include <optional>

#include "hall/map_alphabet.h"

namespace art {

// Inclusive pixel corners, rows counted from the top of the machine's cell.
struct ScreenArea {
    int x0, y0, x1, y1;
    int width() const { return x1 - x0 + 1; }
    int height() const { return y1 - y0 + 1; }
    bool operator==(const ScreenArea&) const = default;
};

// The screen of an upright cabinet, in the cell of its base.
ScreenArea uprightScreen();
// The screen of the table a table piece's cell ends (a joint or the bottom piece).
ScreenArea tableScreen();

// The screen of the machine whose cell shows `object`, or none: it has no screen of a game.
std::optional<ScreenArea> machineScreen(TileObject object);

}  // namespace art
