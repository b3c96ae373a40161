// The frame copied onto a screen buffer at a magnification that is not a whole factor (or is
// less than 1), with sharp scaling: each screen pixel shows the frame pixels it covers,
// weighted by the share each covers (see coverage_table.h), row and column alike, so pixels
// stay square.
#pragma once

#include <cstdint>

#include "ui/compositor.h"
#include "ui/frame_placement.h"

namespace ui {

// Writes the screen pixels that show anything of the frame's area `r` (as copyPlaced does);
// returns them.
Rect copySharp(const Frame& frame, const Rect& r, const FramePlacement& placement, std::uint8_t* screen, int pitch,
               int screenW, int screenH);

}  // namespace ui
