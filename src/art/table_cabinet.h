// Table cabinets seen from above: each table spans the lower half of one cell and the upper
// half of the next, so a column of them is cut into a top piece, joints and a bottom piece.
#pragma once

#include "art/canvas.h"
#include "art/machine_screen.h"

namespace art {

enum class TableColour { Black, White };

// The far half of the first table, in the lower half of an otherwise empty cell.
ui::Picture tableTopPiece(TableColour first);
// The near half of one table over the far half of the next.
ui::Picture tableJoint(TableColour upper, TableColour lower);
// The near half of the last table over the brown base and grey pedestal under the column.
ui::Picture tableBottomPiece(TableColour last);

}  // namespace art
