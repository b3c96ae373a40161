// Where the frame stands on the screen: magnified by a whole factor (each frame pixel a
// square block of screen pixels, nearest neighbour) or, filling a screen, by any factor with
// sharp scaling (at least 1: square blocks with at most one blended pixel where two meet;
// below 1, on a screen smaller than the frame: each screen pixel the frame pixels it covers,
// see coverage_table.h), and moved to an offset, centred on black in full screen. Copies only
// the areas asked for.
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
    // The frame is magnified scale / divisor times: a whole factor when divisor is 1.
    int scale = 1;
    int x = 0, y = 0;  // the frame's top left corner on the screen (negative: cut off)
    int divisor = 1;

    // The largest whole factor at which a `frameW` × `frameH` frame fits a `screenW` ×
    // `screenH` screen, centred on it; where not even 1 fits, as fill() (the whole frame made
    // smaller).
    static FramePlacement fit(int frameW, int frameH, int screenW, int screenH);
    // The frame as large as the screen allows, keeping its shape, centred on it: any
    // magnification, in lowest terms (below 1 on a screen smaller than the frame; a screen
    // too small for even one step of the shape gets the frame unscaled, cut off evenly).
    static FramePlacement fill(int frameW, int frameH, int screenW, int screenH);

    bool wholeFactor() const { return divisor == 1; }
    // The screen pixels that show anything of the frame's area `r` (with sharp scaling, the
    // blended pixels at its edges too).
    Rect toScreen(const Rect& r) const;
    // The frame pixel under a screen pixel's centre, if it shows one of a `frameW` × `frameH`
    // frame.
    std::optional<Point> toFrame(int sx, int sy, int frameW, int frameH) const;

    bool operator==(const FramePlacement&) const = default;
};

// Copies the frame's area `r` magnified (sharply, where the factor is not whole) onto a screen
// buffer of 32-bit pixels (`pitch` bytes a row, `screenW` × `screenH`), as placed; what falls
// off the screen is left out. Returns the screen pixels written.
Rect copyPlaced(const Frame& frame, const Rect& r, const FramePlacement& placement, std::uint8_t* screen, int pitch,
                int screenW, int screenH);

}  // namespace ui
