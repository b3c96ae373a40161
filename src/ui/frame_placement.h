// Where the frame stands on the screen: magnified by a whole factor (each frame pixel a
// square block of screen pixels, nearest neighbour) and moved to an offset, centred on black
// in full screen. Copies only the areas asked for.
#pragma once

#include <cstdint>
#include <optional>

#include "ui/compositor.h"

namespace ui {

struct Point {
    int x = 0, y = 0;
    bool operator==(const Point&) const = default;
};

struct FramePlacement {
    int scale = 1;
    int x = 0, y = 0;  // the frame's top left corner on the screen (negative: cut off)

    // The largest whole factor at which a `frameW` × `frameH` frame fits a `screenW` ×
    // `screenH` screen (at least 1), centred on it.
    static FramePlacement fit(int frameW, int frameH, int screenW, int screenH);

    // The screen pixels that show the frame's area `r`.
    Rect toScreen(const Rect& r) const;
    // The frame pixel a screen pixel shows, if it shows one of a `frameW` × `frameH` frame.
    std::optional<Point> toFrame(int sx, int sy, int frameW, int frameH) const;

    bool operator==(const FramePlacement&) const = default;
};

// Copies the frame's area `r` magnified onto a screen buffer of 32-bit pixels (`pitch` bytes a
// row, `screenW` × `screenH`), as placed; what falls off the screen is left out. Returns the
// screen pixels written.
Rect copyPlaced(const Frame& frame, const Rect& r, const FramePlacement& placement, std::uint8_t* screen, int pitch,
                int screenW, int screenH);

}  // namespace ui
