#include "walk/walk_rules.h"

#include "hall/hall_geometry.h"
#include "walk/hall_cell.h"

namespace walk {

// Left and up stop at the edge before looking at the cell; right and down look at the cell
// beyond the last walkable one too, and the edge blocks whatever it holds.
bool moveBlocked(const HallState& hall, int x, int y, int direction) {
    switch (direction) {
        case 4: return x - 1 < grid::kFirstWalkColumn || cellCode(hall, x - 1, y) >= cell::kTitleBoard;
        case 6: return cellCode(hall, x + 1, y) >= cell::kTitleBoard || x == grid::kLastWalkColumn;
        case 8: return y - 1 < 0 || cellCode(hall, x, y - 1) >= cell::kTitleBoard;
        case 2: return cellCode(hall, x, y + 1) >= cell::kTitleBoard || y == grid::kLastWalkRow;
    }
    return true;
}

std::optional<CellPlace> neighbour(CellPlace from, int direction) {
    switch (direction) {
        case 2: return CellPlace{from.column, from.row + 1};
        case 4: return CellPlace{from.column - 1, from.row};
        case 6: return CellPlace{from.column + 1, from.row};
        case 8: return CellPlace{from.column, from.row - 1};
    }
    return std::nullopt;
}

std::optional<CellPlace> facedCell(int x, int y, int direction) {
    if (x < 1 || y < 1) return std::nullopt;
    return neighbour({x, y}, direction);
}

int panelMachine(int facingCode) {
    // The game table ends at machine 30 (code 39); a cell numbered beyond it opens nothing.
    const int machine = facingCode - (cell::kFirstMachine - 1);
    return facingCode >= cell::kFirstMachine && machine <= grid::kMostGames ? machine : 0;
}

}  // namespace walk
