#include "hall_tool/hall_grid.h"

#include <cstdio>

#include "art/tile_objects.h"
#include "hall/hall_layout.h"
#include "walk/hall_cell.h"

namespace hall_tool {

namespace {

const char* symbolOf(art::TileObject object) {
    using art::TileObject;
    switch (object) {
        case TileObject::CoinChanger: return "$";
        case TileObject::TitleBoard: return "T";
        case TileObject::CabinetTop: case TileObject::MedalTop: return "^";
        case TileObject::TableTop: return "t";
        case TileObject::ChairRim: return "~";
        case TileObject::Chair: return "h";
        case TileObject::MedalBase: return "M";
        case TileObject::VendingMachine: return "V";
        case TileObject::WallClock: return "@";
        case TileObject::Railing: return "+";
        case TileObject::Marker: return "?";
        case TileObject::CabinetBase: case TileObject::TableJoint: case TileObject::TableBottom:
        case TileObject::Nothing: break;
    }
    return nullptr;
}

std::string symbolAt(const HallCheck& hall, int column, int row, int& machine) {
    const std::size_t i = std::size_t(row * map_line::kColumns + column);
    const int code = walk::cellCode(hall.state, column, row);
    if (i < hall.line.size()) {
        const char32_t k = hall.line[i];
        if (classOf(k) == CellClass::Machine) return std::to_string(++machine);
        if (classOf(k) == CellClass::Empty) {
            // no picture: the cell shows what its code makes of it
        } else if (k >= map_line::kFirstTile && k <= map_line::kLastTile) {
            if (const char* s = symbolOf(art::tileObject(int(k - map_line::kFirstTile)))) return s;
        } else if (classOf(k) == CellClass::None) {
            return "?";
        }
    }
    if (code >= cell::kTitleBoard) return "#";
    if (column == HallState::kStartColumn && row == HallState::kStartRow) return "*";
    if (column >= 1 && column <= 12 && row <= 9 && !hall.reach.reachable[std::size_t(column)][std::size_t(row)])
        return "x";
    return ".";
}

}  // namespace

std::vector<std::string> hallGridRows(const HallCheck& hall) {
    std::vector<std::string> rows;
    int machine = 0;
    for (int r = 0; r < HallState::kRows; ++r) {
        std::string line;
        for (int c = 0; c < map_line::kColumns; ++c) {
            const std::string s = symbolAt(hall, c, r, machine);
            line += std::string(3 - std::min<std::size_t>(3, s.size()), ' ') + s;
        }
        rows.push_back(line);
    }
    return rows;
}

std::string hallGridText(const HallCheck& hall) {
    std::string out = "     ";
    char buf[16];
    for (int c = 0; c < map_line::kColumns; ++c) {
        std::snprintf(buf, sizeof buf, "%3d", c);
        out += buf;
    }
    out += "   (columns)\n";
    int r = 0;
    for (const std::string& row : hallGridRows(hall)) {
        std::snprintf(buf, sizeof buf, "%4d ", r++);
        out += buf + row + "\n";
    }
    out += "\n"
           "  1..  machine, by number     T  title board       ^  top of a cabinet\n"
           "  h    chair (a seat)         ~  rim of chairs     t  top of a table\n"
           "  V    vending machine        M  medal machine     $  coin-change machine\n"
           "  @    wall clock             +  railing           ?  marker or meaningless character\n"
           "  .    floor                  #  wall              x  floor the figure cannot reach\n"
           "  *    the figure's start cell (column 7, row 4)\n";
    return out;
}

}  // namespace hall_tool
