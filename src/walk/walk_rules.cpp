#include "walk/walk_rules.h"

#include "hall/hall_geometry.h"
#include "walk/hall_cell.h"

namespace walk {

// Left and up stop at the edge before looking at the cell; right and down look at the cell
// beyond the last walkable one too, and the edge blocks whatever it holds.
bool moveBlocked(const HallState& hall, int x, int y, Facing direction) {
    switch (direction) {
        case Facing::Left: return x - 1 < grid::kFirstWalkColumn || cellCode(hall, x - 1, y) >= cell::kTitleBoard;
        case Facing::Right: return cellCode(hall, x + 1, y) >= cell::kTitleBoard || x == grid::kLastWalkColumn;
        case Facing::Up: return y - 1 < 0 || cellCode(hall, x, y - 1) >= cell::kTitleBoard;
        case Facing::Down: return cellCode(hall, x, y + 1) >= cell::kTitleBoard || y == grid::kLastWalkRow;
        case Facing::None: break;
    }
    return true;
}

std::optional<CellPlace> neighbour(CellPlace from, Facing direction) {
    switch (direction) {
        case Facing::Down: return CellPlace{from.column, from.row + 1};
        case Facing::Left: return CellPlace{from.column - 1, from.row};
        case Facing::Right: return CellPlace{from.column + 1, from.row};
        case Facing::Up: return CellPlace{from.column, from.row - 1};
        case Facing::None: break;
    }
    return std::nullopt;
}

std::optional<CellPlace> facedCell(int x, int y, Facing direction) {
    if (x < 1 || y < 1) return std::nullopt;
    return neighbour({x, y}, direction);
}

int panelMachine(int facingCode) {
    // The game table ends at machine 30 (code 39); a cell numbered beyond it opens nothing.
    const int machine = facingCode - (cell::kFirstMachine - 1);
    return facingCode >= cell::kFirstMachine && machine <= grid::kMostGames ? machine : 0;
}

}  // namespace walk
