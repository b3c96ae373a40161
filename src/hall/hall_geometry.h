// The hall's grid in numbers: how the map's line fills it, the part the figure walks in, the
// back wall, the start cell and how many machines can have a game. Everything that lays out,
// walks, checks or makes a hall reads them here.
#pragma once

namespace grid {

constexpr int kMapColumns = 15;                   // map characters a row of cells
constexpr int kRows = 12;                         // rows 0 to 11
constexpr int kMapCells = kMapColumns * kRows;    // the most of the map's line that is used
constexpr int kColumns = kMapColumns + 1;         // the grid keeps a column 15 the map never fills

// The figure walks in columns 1 to 12 and rows 0 to 9; rows 0 to 3 lie under the back wall,
// where only what stands against it keeps its place. Columns 13 and 14 and rows 10 and 11
// are always wall.
constexpr int kFirstWalkColumn = 1;
constexpr int kLastWalkColumn = 12;
constexpr int kLastWalkRow = 9;
constexpr int kLastWallRow = 3;

constexpr int kStartColumn = 7;
constexpr int kStartRow = 4;

// Machines 1 to 30 can have a game; a machine numbered beyond opens nothing.
constexpr int kMostGames = 30;

// Whether the figure may ever stand in (column, row), walls and furniture aside.
constexpr bool inWalkArea(int column, int row) {
    return column >= kFirstWalkColumn && column <= kLastWalkColumn && row >= 0 && row <= kLastWalkRow;
}

// Whether a figure somewhere in the walk area can ever face (column, row): a neighbour of a cell
// it stands in, from row 1 down (in row 0 it faces nothing). That is columns 0 to 13 in rows 1
// to 9, and columns 1 to 12 in rows 0 to 10.
constexpr bool everFaced(int column, int row) {
    return (column >= kFirstWalkColumn - 1 && column <= kLastWalkColumn + 1 && row >= 1 && row <= kLastWalkRow) ||
           (column >= kFirstWalkColumn && column <= kLastWalkColumn && row >= 0 && row <= kLastWalkRow + 1);
}

}  // namespace grid
