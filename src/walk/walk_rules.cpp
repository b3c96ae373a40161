#include "walk/walk_rules.h"

#include "walk/hall_cell.h"

namespace walk {

namespace {

constexpr int kFirstColumn = 1;  // column 0 is never entered
constexpr int kEdgeColumn = 13;  // nor column 13
constexpr int kEdgeRow = 10;     // nor row 10

}  // namespace

// Left and up stop at the edge before looking at the cell; right and down look at the cell
// beyond the last walkable one too, and the edge blocks whatever it holds.
bool moveBlocked(const HallState& hall, int x, int y, int direction) {
    switch (direction) {
        case 4: return x - 1 < kFirstColumn || cellCode(hall, x - 1, y) >= cell::kTitleBoard;
        case 6: return cellCode(hall, x + 1, y) >= cell::kTitleBoard || x + 1 == kEdgeColumn;
        case 8: return y - 1 < 0 || cellCode(hall, x, y - 1) >= cell::kTitleBoard;
        case 2: return cellCode(hall, x, y + 1) >= cell::kTitleBoard || y + 1 == kEdgeRow;
    }
    return true;
}

std::optional<CellPlace> facedCell(int x, int y, int direction) {
    if (x < 1 || y < 1) return std::nullopt;
    switch (direction) {
        case 2: return CellPlace{x, y + 1};
        case 4: return CellPlace{x - 1, y};
        case 6: return CellPlace{x + 1, y};
        case 8: return CellPlace{x, y - 1};
    }
    return std::nullopt;
}

int panelMachine(int facingCode) {
    // The game table ends at machine 30 (code 39); a cell numbered beyond it opens nothing.
    const int machine = facingCode - (cell::kFirstMachine - 1);
    return facingCode >= cell::kFirstMachine && machine < HallState::kGames ? machine : 0;
}

}  // namespace walk
