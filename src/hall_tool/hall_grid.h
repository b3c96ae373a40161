// The hall as text: a 15 × 12 grid with one symbol per object and the machines' numbers.
#pragma once

#include <string>
#include <vector>

#include "hall_tool/hall_check.h"

namespace hall_tool {

// Twelve rows of fifteen cells, three characters a cell, without headings.
std::vector<std::string> hallGridRows(const HallCheck& hall);

// The grid with column and row numbers, then its legend.
std::string hallGridText(const HallCheck& hall);

}  // namespace hall_tool
