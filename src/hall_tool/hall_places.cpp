/*
 * Edits a hall's map, one string of cells, by finding table tops, machines, medal machines and
 * empty cells in it and rewriting single characters. takePlace tries the cheapest change first: a
 * free place on the back wall, one at a table, a longer table, then a new table. Growing a table
 * works on a copy that replaces the map only once the chairs on both sides fit too, so a refused
 * place leaves the line as it was. A door at a table leaves no mark on the map, so callers must
 * add each returned door to the list they pass next time.
 */
#include "hall_tool/hall_places.h"

#include <algorithm>

#include "hall/hall_geometry.h"
#include "hall/map_alphabet.h"
#include "hall_tool/hall_layout_maker.h"

namespace hall_tool {

namespace {

constexpr int kWallRow = grid::kLastWallRow;

// Rows lie one after another in the string, so the index is row times the map's columns plus the
// column. It is used unchecked: the line must reach the cell.
char& at(std::string& line, int column, int row) { return line[std::size_t(row * grid::kMapColumns + column)]; }

const MapCharacter* what(std::string& line, int column, int row) {
    return mapCharacter(static_cast<unsigned char>(at(line, column, row)));
}

bool is(std::string& line, int column, int row, TileObject object) {
    const MapCharacter* c = what(line, column, row);
    return c && c->object == object;
}

bool empty(std::string& line, int column, int row) {
    return at(line, column, row) == char(emptyCellCharacter());
}

char character(TileObject object, Look look) { return char(characterOf(object, look)); }

bool hasDoor(const std::vector<Door>& doors, int column, int row) {
    return std::any_of(doors.begin(), doors.end(), [&](const Door& d) { return d.column == column && d.row == row; });
}

// How many cells below a table's top its pieces (machines, medal machines) take; 0 with no top.
int tableLength(std::string& line, int column) {
    // The column is checked first because layChairs asks for both neighbours of a chair column,
    // and one of them may lie outside the map.
    if (column < 0 || column >= grid::kMapColumns || !is(line, column, kTableTopRow, TileObject::TableTop)) return 0;
    int n = 0;
    while (kTableTopRow + n + 1 <= kLastWholeRow) {
        const MapCharacter* c = what(line, column, kTableTopRow + n + 1);
        // Medal machines count as pieces, so a table keeps its length, and its chairs stay right,
        // when freePlace turns one of its machines into a medal machine.
        if (!c || (c->cell != CellClass::Machine && c->object != TileObject::MedalBase)) break;
        ++n;
    }
    return n;
}

// Lays the chairs of the odd `column` beside the tables either side, as long as the longer;
// false (and nothing changed) when something else stands in their way.
bool layChairs(std::string& line, int column) {
    // Beyond columns 1 to 11 no chairs are laid, and that counts as success, so a table at the
    // edge can still grow.
    if (column < 1 || column > 11) return true;
    // The longer neighbour decides, as both tables share these chairs. With lengths 3 and 1, rows
    // is 3: a rim beside the table top, two cells of chair with the next rim, and a last chair
    // beside the third piece.
    const int rows = std::max(tableLength(line, column - 1), tableLength(line, column + 1));
    if (rows == 0) return true;
    std::string laid = line;
    const Look look = chairLook(column);
    for (int k = 0; k <= rows; ++k) {
        const int row = kTableTopRow + k;
        const MapCharacter* c = what(laid, column, row);
        const bool chair = c && (c->object == TileObject::ChairRim || c->object == TileObject::ChairAndNextRim ||
                                 c->object == TileObject::Chair);
        // Chairs already there may be overwritten, since a longer table turns the old last chair
        // into a middle one. Other things stop the work before `line` is touched.
        if (!chair && !empty(laid, column, row)) return false;
        at(laid, column, row) = character(k == 0 ? TileObject::ChairRim : k == rows ? TileObject::Chair : TileObject::ChairAndNextRim, look);
    }
    line = laid;
    return true;
}

// Grows the table in `column` by a machine (or a medal machine, for a door), or sets a new one
// there with its first; where, or nothing.
std::optional<walk::CellPlace> growTable(std::string& line, int column, bool door) {
    std::string grown = line;
    const int length = tableLength(grown, column);
    const Look look = tableLook(column);
    if (length == 0) {
        // A new table needs its column empty from the top row down to the last whole row, not just
        // the two cells it takes now.
        for (int row = kTableTopRow; row <= kLastWholeRow; ++row)
            if (!empty(grown, column, row)) return std::nullopt;
        at(grown, column, kTableTopRow) = character(TileObject::TableTop, look);
    }
    const int row = kTableTopRow + length + 1;
    if (row > kLastWholeRow || !empty(grown, column, row)) return std::nullopt;
    // The old last piece becomes a joint because the table now goes on below it. A medal machine
    // in that place stays as it is.
    if (length > 0 && is(grown, column, row - 1, TileObject::TableBottom))
        at(grown, column, row - 1) = character(TileObject::TableJoint, look);
    at(grown, column, row) = door ? character(TileObject::MedalBase, Look::Roulette) : character(TileObject::TableBottom, look);
    // Chairs are laid after the new piece is in the copy, because layChairs measures the tables
    // from the map it is given.
    if (!layChairs(grown, column - 1) || !layChairs(grown, column + 1)) return std::nullopt;
    line = grown;
    return walk::CellPlace{column, row};
}

}  // namespace

std::vector<walk::CellPlace> machineCells(const std::string& mapLine) {
    std::vector<walk::CellPlace> cells;
    // Goes row by row from the left, so a machine added higher up shifts the numbers of those
    // after it. A game list must be put in this order again after such a change.
    for (std::size_t i = 0; i < mapLine.size() && i < std::size_t(grid::kMapCells); ++i)
        if (classOf(static_cast<unsigned char>(mapLine[i])) == CellClass::Machine)
            cells.push_back({int(i) % grid::kMapColumns, int(i) / grid::kMapColumns});
    return cells;
}

void freePlace(std::string& line, walk::CellPlace cell) {
    if (cell.row == kWallRow) {
        // A cabinet stands on two cells, its top in the row above the wall row, so that cell must
        // be emptied as well when a vending machine replaces it.
        at(line, cell.column, kWallRow - 1) = char(emptyCellCharacter());
        at(line, cell.column, kWallRow) = character(TileObject::VendingMachine, Look::PlainCyan);
    } else {
        // The chairs stay, as the table is no shorter. takePlace later knows the place by this
        // medal machine.
        at(line, cell.column, cell.row) = character(TileObject::MedalBase, Look::Roulette);
    }
}

std::optional<walk::CellPlace> takePlace(std::string& line, const std::vector<Door>& doors, bool door) {
    // The back wall's vending machines, then the tables' medal machines without a door.
    for (int column = kFirstUpright; column < kFirstUpright + kUprights; ++column) {
        if (!is(line, column, kWallRow, TileObject::VendingMachine) || hasDoor(doors, column, kWallRow)) continue;
        if (door && column == grid::kStartColumn) continue;
        if (door) {
            at(line, column, kWallRow) = char(emptyCellCharacter());  // a gap in the wall
        } else {
            at(line, column, kWallRow - 1) = character(TileObject::CabinetTop, cabinetLook(column));
            at(line, column, kWallRow) = character(TileObject::CabinetBase, cabinetLook(column));
        }
        return walk::CellPlace{column, kWallRow};
    }
    for (int row = kTableTopRow + 1; row <= kLastWholeRow; ++row)
        for (int column : kTableColumnsByPreference) {
            // A medal machine that carries a door looks just like a free one on the map; only
            // `doors` tells them apart.
            if (!is(line, column, row, TileObject::MedalBase) || hasDoor(doors, column, row)) continue;
            if (!door) {
                // The piece is a bottom when nothing of the table follows it, on the last whole
                // row or above a cell that is neither machine nor medal machine; otherwise it must
                // join the next piece.
                const bool last = row == kLastWholeRow || !what(line, column, row + 1) ||
                                  (what(line, column, row + 1)->cell != CellClass::Machine &&
                                   what(line, column, row + 1)->object != TileObject::MedalBase);
                at(line, column, row) = character(last ? TileObject::TableBottom : TileObject::TableJoint, tableLook(column));
            }
            return walk::CellPlace{column, row};
        }
    // Tables that already have pieces grow before a new one is begun, so empty columns stay free
    // as long as possible.
    for (int column : kTableColumnsByPreference)
        if (tableLength(line, column) > 0)
            if (const auto cell = growTable(line, column, door)) return cell;
    // A table that could not grow above fails here again for the same reason, so only an empty
    // column can succeed in this pass.
    for (int column : kTableColumnsByPreference)
        if (const auto cell = growTable(line, column, door)) return cell;
    // A full hall keeps a place for one door: the drinks machine beside the cabinets.
    constexpr int kBesideCabinets = kFirstUpright - 1;
    if (door && is(line, kBesideCabinets, kWallRow, TileObject::VendingMachine) && !hasDoor(doors, kBesideCabinets, kWallRow)) {
        at(line, kBesideCabinets, kWallRow) = char(emptyCellCharacter());
        return walk::CellPlace{kBesideCabinets, kWallRow};
    }
    return std::nullopt;
}

}  // namespace hall_tool
