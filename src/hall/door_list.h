// The hall's doors file: the doors to other halls, one a line.
//
//     # COLUMN ROW TARGET LABEL
//     14 5 ../arcade-a-c A–C
//     0 6 "the hub" Hub
//
// COLUMN and ROW are a cell of the 15 × 12 grid, counted from 0 as the map's are, one the figure
// can face from where it walks (grid::everFaced) and not its start cell; TARGET is
// the hall folder the door leads to, relative to this hall's folder (in double quotes when it
// holds blanks, with \" and \\ for a quote and a backslash inside them); LABEL is the rest of the
// line without the blanks around it (it may be empty) and is drawn on the door. Blank lines and
// lines whose first character other than a blank is # are skipped. The file is UTF-8 (a byte
// order mark before the first line is skipped); a line ends at a line feed, with or without a
// carriage return before it.
#pragma once

#include <string>
#include <vector>

#include "hall/byte_source.h"
#include "hall/door.h"
#include "hall/hall_folder.h"

struct DoorList {
    std::vector<Door> doors;  // in file order, at most one on a cell
    // "" or the first problem: "FILE:LINE: problem", or "FILE: problem" for the file as a whole.
    std::string error;
    std::vector<int> lines = {};  // the line of each door, for messages about it
};

namespace door_list {
// A line longer than this is refused (and read past in constant memory).
constexpr std::size_t kLineBytes = 4096;
// Reading stops past this many bytes: room for every cell's door with the longest lines, and
// for comments beside them, while a huge file (a mistake) costs no more than this to enter.
constexpr std::size_t kFileBytes = std::size_t(1) << 20;
}  // namespace door_list

// No file of that name: no doors, no error. A line that is not a door gives the error naming
// the file and the line (the first such line), and the doors of the other lines are kept; a
// second door on a cell is such a line. A file longer than door_list::kFileBytes is read up to
// there: the error says so, and the doors read are kept. A file that cannot be opened (a
// folder, a FIFO, no permission) or read gives an error and no doors.
DoorList readDoorList(const HallFolder& folder);

// The same from any source of bytes; `name` is the file as the error names it.
DoorList readDoorList(ByteSource& source, const std::string& name);

// The doors as a doors file, after a line that says what the columns are. Each door is a line
// that reads back as the same door, given a target that is not empty and a target and label
// without line ends or other control characters, the label without blanks at either end.
std::string doorListText(const std::vector<Door>& doors);
