#include "hall/hall_layout.h"

namespace {

// Rows 0 to 3 lie under the wall picture, rows 10 and 11 below the hall picture, and
// columns 13 and 14 right of it: the figure never stands there.
constexpr int kLastWallRow = 3;
constexpr int kLastFloorRow = 9;
constexpr int kLastOpenColumn = 12;

}  // namespace

CellClass classOf(char32_t k) {
    switch (k) {
        case U' ': case U'"': case U'$': case U'&': case U'g':
            return CellClass::Floor;
        case U'!':
            return CellClass::TitleBoard;
        case U'#': case U'%': case U'\'': case U')': case U'-': case U'.': case U'/':
        case U'3': case U'4': case U'5':
            return CellClass::Machine;
        case U'?': case U'@': case U'B': case U'C': case U'E': case U'F': case U'H': case U'I':
            return CellClass::Seat;
        case U'K': case U'M':
            return CellClass::Fixture;
        case U'=':
            return CellClass::Empty;
        default:
            return CellClass::None;
    }
}

std::vector<TilePlacement> layOutHall(std::u32string_view line, CellGrid& grid) {
    using namespace map_line;
    std::vector<TilePlacement> tiles;
    std::int16_t nextMachine = cell::kFirstMachine;
    int c = 0;
    int r = 0;
    for (std::size_t i = 0; i < line.size() && i < std::size_t(kCharacters); ++i) {
        const char32_t k = line[i];
        std::int16_t& code = grid[c][r];
        const CellClass kind = classOf(k);
        if (kind != CellClass::Empty) {
            if (r <= kLastWallRow) code = cell::kWall;
            switch (kind) {
                case CellClass::Floor: code = cell::kFloor; break;
                case CellClass::TitleBoard: code = cell::kTitleBoard; break;
                case CellClass::Seat: code = cell::kSeat; break;
                case CellClass::Fixture: code = cell::kFixture; break;
                case CellClass::Machine: code = nextMachine++; break;
                case CellClass::None: case CellClass::Empty: break;
            }
            if (k >= kFirstTile && k <= kLastTile) tiles.push_back({c, r, int(k - kFirstTile)});
        }
        if (c > kLastOpenColumn) code = cell::kWall;
        if (code == cell::kFloor && r <= kLastWallRow) code = cell::kWall;
        if (r > kLastFloorRow) code = cell::kWall;
        if (++c == kColumns) {
            c = 0;
            ++r;
        }
    }
    return tiles;
}
