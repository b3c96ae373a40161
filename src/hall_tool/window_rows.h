// Which rows of the hall the window shows whole. It shows the hall from the client area's top
// edge down, a cell 64 pixels square (960 twips): row r fills pixels 64r to 64r + 63 of the 600
// the client area is high, so rows 0 to 8 show whole and row 9 only its top 24 pixels. A
// machine, door or seat below the last whole row is cut off, and so is the figure standing or
// sitting there. (The readouts at the top lie over row 0 alone, where nothing is faced.)
#pragma once

#include "ui/client_area.h"

namespace hall_tool {

constexpr int kCellPixels = 64;
constexpr int kLastWholeRow = ui::kClientHeight / kCellPixels - 1;
constexpr int kLastShownRow = (ui::kClientHeight - 1) / kCellPixels;

// Whether the window shows `row` only in part: below it the rows are not shown at all.
constexpr bool shownInPart(int row) { return row > kLastWholeRow && row <= kLastShownRow; }

}  // namespace hall_tool
