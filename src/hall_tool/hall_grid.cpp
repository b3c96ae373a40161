#include "hall_tool/hall_grid.h"

#include <cstdio>

#include "hall/hall_geometry.h"
#include "hall/map_alphabet.h"
#include "walk/hall_cell.h"

namespace hall_tool {

namespace {

constexpr const char* kMarkerSymbol = "?";
constexpr const char* kDoorSymbol = "D";

std::string objectAt(const HallCheck& hall, int column, int row, int& machine) {
    const std::size_t i = std::size_t(row * grid::kMapColumns + column);
    const int code = walk::cellCode(hall.state, column, row);
    if (i < hall.line.size()) {
        const MapCharacter* m = mapCharacter(hall.line[i]);
        if (!m) return kMarkerSymbol;  // a marker, or a character that means nothing
        if (m->cell == CellClass::Machine) return std::to_string(++machine);
        if (m->symbol) return m->symbol;
        // no symbol of its own: the cell shows what its code makes of it
    }
    if (code >= cell::kTitleBoard) return "#";
    if (column == grid::kStartColumn && row == grid::kStartRow) return "*";
    if (grid::inWalkArea(column, row) && !hall.reach.reachable[std::size_t(column)][std::size_t(row)]) return "x";
    return ".";
}

// A door is drawn over what the map has in its cell (a machine there still takes its number).
std::string symbolAt(const HallCheck& hall, int column, int row, int& machine) {
    const std::string object = objectAt(hall, column, row, machine);
    for (const DoorPlace& d : hall.doors)
        if (d.door.column == column && d.door.row == row) return kDoorSymbol;
    return object;
}

struct LegendItem {
    std::string symbol;
    std::string text;
};

// The machines' numbers, every symbol of the map's alphabet once, then what the grid shows of
// its own (doors only where the hall has some).
std::vector<LegendItem> legend(bool doors) {
    std::vector<LegendItem> items{{"1..", "machine, by number"}};
    for (const MapCharacter& m : mapAlphabet()) {
        if (!m.symbol) continue;
        bool listed = false;
        for (const LegendItem& item : items) listed = listed || item.symbol == m.symbol;
        if (!listed) items.push_back({m.symbol, m.name});
    }
    char start[64];
    std::snprintf(start, sizeof start, "the figure's start cell (column %d, row %d)", grid::kStartColumn, grid::kStartRow);
    items.insert(items.end(), {{kMarkerSymbol, "marker or meaningless character"},
                               {".", "floor"},
                               {"#", "wall"},
                               {"x", "floor the figure cannot reach"},
                               {"*", start}});
    if (doors) items.insert(items.end() - 1, {kDoorSymbol, "door to another hall"});
    return items;
}

// Three items a line, each column as wide as its longest text needs.
std::string legendText(bool doors) {
    constexpr int kPerLine = 3;
    constexpr int kIndent = 2;
    constexpr int kSymbolWidth[kPerLine] = {5, 3, 3};
    constexpr int kTextWidth[kPerLine] = {23, 18, 0};
    const std::vector<LegendItem> items = legend(doors);
    std::string out;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const int place = int(i % kPerLine);
        const bool lineEnds = place == kPerLine - 1 || i + 1 == items.size();
        if (place == 0) out += std::string(kIndent, ' ');
        auto padded = [](const std::string& s, int width) {
            return s + std::string(std::size_t(std::max(1, width - int(s.size()))), ' ');
        };
        out += padded(items[i].symbol, kSymbolWidth[place]);
        out += lineEnds ? items[i].text + "\n" : padded(items[i].text, kTextWidth[place]);
    }
    return out;
}

}  // namespace

std::vector<std::string> hallGridRows(const HallCheck& hall) {
    std::vector<std::string> rows;
    int machine = 0;
    for (int r = 0; r < grid::kRows; ++r) {
        std::string line;
        for (int c = 0; c < grid::kMapColumns; ++c) {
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
    for (int c = 0; c < grid::kMapColumns; ++c) {
        std::snprintf(buf, sizeof buf, "%3d", c);
        out += buf;
    }
    out += "   (columns)\n";
    int r = 0;
    for (const std::string& row : hallGridRows(hall)) {
        std::snprintf(buf, sizeof buf, "%4d ", r++);
        out += buf + row + "\n";
    }
    return out + "\n" + legendText(!hall.doors.empty());
}

}  // namespace hall_tool
