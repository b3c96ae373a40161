/*
 * Turns the map's characters into cell codes in one pass, column and row stepping along with the
 * index, and lays doors over the result. Call placeDoors after layOutHall, which could otherwise
 * overwrite a door.
 */
#include "hall/hall_layout.h"

// Expects a zeroed grid: cells past the line's end, and empty ones below the back wall, keep what
// they held.
std::vector<TilePlacement> layOutHall(std::u32string_view line, CellGrid& cells) {
    std::vector<TilePlacement> tiles;
    std::int16_t nextMachine = cell::kFirstMachine;
    int c = 0;
    int r = 0;
    for (std::size_t i = 0; i < line.size() && i < std::size_t(grid::kMapCells); ++i) {
        const char32_t k = line[i];
        std::int16_t& code = cells[c][r];
        const CellClass kind = classOf(k);
        if (kind != CellClass::Empty) {
            if (r <= grid::kLastWallRow) code = cell::kWall;
            switch (kind) {
                case CellClass::Floor: code = cell::kFloor; break;
                case CellClass::TitleBoard: code = cell::kTitleBoard; break;
                case CellClass::Seat: code = cell::kSeat; break;
                case CellClass::Fixture: code = cell::kFixture; break;
                // The third machine gets code 12, so number 3. One in column 13 uses up a number
                // too, though its cell then becomes wall.
                case CellClass::Machine: code = nextMachine++; break;
                case CellClass::None: case CellClass::Empty: break;
            }
            if (const std::optional<int> entry = paletteEntry(k)) tiles.push_back({c, r, *entry});
        }
        // Rows 0 to 3 lie under the wall picture, rows 10 and 11 below the hall picture and
        // columns 13 and 14 right of it: the figure never stands there.
        if (c > grid::kLastWalkColumn) code = cell::kWall;
        // Catches empty characters as well, whose cells are still 0; a seat or machine here keeps
        // its code.
        if (code == cell::kFloor && r <= grid::kLastWallRow) code = cell::kWall;
        if (r > grid::kLastWalkRow) code = cell::kWall;
        if (++c == grid::kMapColumns) {
            c = 0;
            ++r;
        }
    }
    return tiles;
}

void placeDoors(const std::vector<Door>& doors, CellGrid& cells) {
    // Doors outside the grid are skipped, as their indices would reach past the arrays.
    for (const Door& door : doors)
        if (door.column >= 0 && door.column < grid::kColumns && door.row >= 0 && door.row < grid::kRows)
            cells[std::size_t(door.column)][std::size_t(door.row)] = cell::kDoor;
}
