// How the hall map's line becomes cell codes, machine numbers and tiles: the rule alone,
// without the file.
#pragma once

#include <string_view>
#include <vector>

#include "hall/hall_state.h"

// One tile to place: the cell it stands in and the palette entry whose picture it shows.
struct TilePlacement {
    int column;
    int row;
    int entry;
    bool operator==(const TilePlacement&) const = default;
};

using CellGrid = decltype(HallState::grid);

namespace map_line {
constexpr int kColumns = 15;                         // map characters per row of cells
constexpr int kCharacters = kColumns * HallState::kRows;  // the most of the line that is used
constexpr char32_t kFirstTile = 32;                  // the blank: palette entry 0
constexpr char32_t kLastTile = 103;                  // the letter g: palette entry 71
}  // namespace map_line

// What a map character makes of its cell.
enum class CellClass { None, Floor, TitleBoard, Machine, Seat, Fixture, Empty };
CellClass classOf(char32_t character);

// Writes the cells that the line reaches (one character per cell, in reading order, up to
// the 180th) and numbers the machines from code 10 on. Returns the tiles in placing order.
std::vector<TilePlacement> layOutHall(std::u32string_view line, CellGrid& grid);
