/*
 * Reads a hall folder through `readHall` and gathers what is wrong or worth knowing in one
 * `HallCheck`. `checkHall` first fills in the state, the map's characters, the machines and the
 * reach, then hands the same object to the check functions, which read those fields and append to
 * `problems`. That order matters, since the checks do not compute what they lack. A folder that
 * cannot be read returns early with only `unreadable` telling why. Problems marked as notes do not
 * keep the hall from being sound.
 */
#include "hall_tool/hall_check.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "hall/hall_folder.h"
#include "hall/hall_geometry.h"
#include "hall/hall_layout.h"
#include "hall/hall_reading.h"
#include "hall/map_line.h"
#include "hall/text_encoding.h"
#include "hall_tool/door_check.h"
#include "hall_tool/window_rows.h"
#include "text/utf8.h"

namespace hall_tool {

namespace {

// A character as a person reads it in a message.
std::string shown(char32_t c) {
    if (c == U' ') return "a blank";
    if (c == U'\n') return "a line feed";
    if (c == U'\t') return "a tab";
    if (c == utf8::kReplacement) return "bytes that are no character in the locale's encoding";
    char code[16];
    // At least four hex digits, so U+E9 is written "U+00E9".
    std::snprintf(code, sizeof code, "U+%04X", unsigned(c));
    // Control characters are given by code alone, as quoting them would put the raw character into
    // the message.
    if (c < 0x20 || c == 0x7F) return std::string("the control character ") + code;
    return "\"" + utf8::encode(c) + "\" (" + code + ")";
}

// 1048576 as "1,048,576".
std::string withThousands(std::size_t n) {
    const std::string digits = std::to_string(n);
    std::string out;
    // A comma goes before a digit when the digits left, itself included, are a multiple of three:
    // in "1048576" before the 0 (6 left) and the 5 (3 left).
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

void checkCharacters(HallCheck& hall) {
    for (std::size_t i = 0; i < hall.line.size(); ++i) {
        const char32_t k = hall.line[i];
        // The map is one line without row breaks, so the cell follows from the index: with 15
        // columns, character 32 is row 2, column 2.
        const int column = int(i) % grid::kMapColumns;
        const int row = int(i) / grid::kMapColumns;
        auto problem = [&](std::string message) {
            hall.problems.push_back({HallFolder::kMapFile, row, column, std::move(message)});
        };
        // Characters with an object are fine. The palette is asked only for the others, to tell a
        // marker that shows something from a character that means nothing at all.
        if (mapCharacter(k)) continue;
        if (paletteEntry(k)) {
            problem(shown(k) + " shows a marker: no object has this character");
        } else if (k == U'\n') {
            problem("a line feed takes a cell: the map's line ends only at a carriage return");
        } else {
            problem(shown(k) + " means nothing: it shows nothing and is floor in the hall, wall in rows 0 to 3");
        }
    }
}

void checkMachines(HallCheck& hall) {
    for (const MachinePlace& m : hall.machines) {
        auto problem = [&](std::string message) {
            hall.problems.push_back({HallFolder::kMapFile, m.row, m.column, std::move(message)});
        };
        const std::string name = "machine " + std::to_string(m.number);
        // The cases exclude each other, so a machine gets at most one of these messages. The
        // number must be tested first: it keeps `faceable` from being indexed with a number of
        // kGames or more.
        if (m.number >= HallState::kGames)
            problem(name + " is beyond the 30 the game list can hold: it opens nothing");
        else if (m.column > grid::kLastWalkColumn || m.row > grid::kLastWalkRow)
            problem(name + " stands in the wall (columns 13 and 14, rows 10 and 11): it can never be faced");
        else if (!hall.reach.faceable[std::size_t(m.number)])
            problem(name + " can never be faced: the figure cannot reach a cell beside it from the start cell");
    }
}

// What the window cuts off or hides, though the hall works as meant: a machine, door or seat on
// a row it shows only in part, and a door behind the start cell, whose sign the figure standing
// there covers.
void checkHiddenPlaces(HallCheck& hall) {
    // All problems added in this function end in `true`, the note flag, so none of them makes the
    // hall unsound.
    const auto onPartRow = [](int row) {
        return " stands on row " + std::to_string(row) + ", which the window shows only in part (rows 0 to " +
               std::to_string(kLastWholeRow) + " whole)";
    };
    for (const MachinePlace& m : hall.machines)
        if (shownInPart(m.row))
            hall.problems.push_back({HallFolder::kMapFile, m.row, m.column,
                                     "machine " + std::to_string(m.number) + onPartRow(m.row) + ": it is cut off", true});
    // Seats have no list of their own as machines and doors do, so they are looked up in the map's
    // characters.
    for (std::size_t i = 0; i < hall.line.size(); ++i) {
        const int row = int(i) / grid::kMapColumns;
        if (classOf(hall.line[i]) == CellClass::Seat && shownInPart(row))
            hall.problems.push_back({HallFolder::kMapFile, row, int(i) % grid::kMapColumns,
                                     "a seat" + onPartRow(row) + ": the figure sitting there is cut off", true});
    }
    for (const DoorPlace& d : hall.doors) {
        const std::string name = doorName(d.door);
        if (shownInPart(d.door.row))
            hall.problems.push_back({HallFolder::kDoorListName, d.door.row, d.door.column,
                                     name + onPartRow(d.door.row) + ": its sign is cut off", true});
        // The cell directly above the start cell, one row less in the same column. A door there
        // may also get the note about its row.
        if (d.door.column == grid::kStartColumn && d.door.row == grid::kStartRow - 1)
            hall.problems.push_back({HallFolder::kDoorListName, d.door.row, d.door.column,
                                     name + " stands behind the start cell: the figure standing there hides its sign", true});
    }
}

bool hasNonAscii(const std::string& s) {
    // The cast matters where char is signed: bytes from 0x80 up would be negative there and the
    // comparison would never hold.
    return std::any_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

void checkGameList(HallCheck& hall) {
    const GameListFacts& g = hall.listFacts;
    // Row and column -1 say that the problem concerns the whole file and no cell.
    auto problem = [&](std::string message) { hall.problems.push_back({HallFolder::kGameListFile, -1, -1, std::move(message)}); };
    if (g.utf16) {
        problem("saved as UTF-16: keldora reads no game from it; save it as UTF-8 or CP932 (Shift-JIS)");
        // Nothing was read from such a file, so the checks below would only add misleading
        // messages, such as a missing [GAME] block.
        return;
    }
    // Built even when there is no such marker, but used below only where `lowerCaseMarker` is not
    // empty.
    const std::string notAMarker = "\"" + g.lowerCaseMarker + "\" is no marker: [GAME] and [END] count only in capitals";
    if (!g.blockFound)
        problem("no [GAME] block, so the hall has no game: " +
                (g.lowerCaseMarker.empty() ? "the games stand between a field [GAME] and a field [END]" : notAMarker));
    else if (!g.lowerCaseMarker.empty())
        problem(notAMarker);
    // Games are numbered from 1 to kGames - 1, so as many pairs as kGames is already one too many.
    if (g.pairs >= std::uint64_t(HallState::kGames))
        problem(std::to_string(g.pairs) + " games: only the first 30 are used, games 31 to " +
                std::to_string(g.pairs) + " are dropped");
    if (g.blockOpen) problem("the last [GAME] block has no [END]");
    if (g.readAsCp932) {
        std::string which;
        // Names the games whose text goes beyond ASCII, such as " (games 2, 5)", since those are
        // the titles that the choice of encoding can change. With none, the message has no list.
        for (int n = 1; n < HallState::kGames; ++n) {
            const GameEntry& e = hall.state.games[std::size_t(n)];
            if (hasNonAscii(e.title) || hasNonAscii(e.shortName))
                which += (which.empty() ? " (games " : ", ") + std::to_string(n);
        }
        if (!which.empty()) which += ")";
        problem("not valid in the locale's encoding (" + text::localeEncoding() +
                "): the titles were read as CP932 (Shift-JIS)" + which + "; save it as " +
                text::localeEncoding() + " if they look wrong");
    }
}

void checkEmulator(HallCheck& hall) {
    const std::string path = HallFolder{hall.folder}.file(HallFolder::kEmulatorFile);
    struct stat st {};
    auto problem = [&](std::string message) { hall.problems.push_back({HallFolder::kEmulatorFile, -1, -1, std::move(message)}); };
    // stat follows symbolic links, so a link to an emulator passes as the file itself, and a link
    // that leads nowhere is reported as not found.
    if (::stat(path.c_str(), &st) != 0)
        problem(std::string("the emulator cannot be found: ") + std::strerror(errno));
    else if (!S_ISREG(st.st_mode))
        problem("the emulator is not a file");
    else if (::access(path.c_str(), X_OK) != 0)
        problem("the emulator is not executable (chmod +x " + std::string(HallFolder::kEmulatorFile) + ")");
}

}  // namespace

int HallCheck::gamesStored() const {
    // The minimum is taken in 64 bits, before the cast, so a huge count of pairs cannot overflow
    // the int.
    return int(std::min<std::uint64_t>(listFacts.pairs, HallState::kGames - 1));
}

bool HallCheck::sound() const {
    return unreadable.empty() && std::all_of(problems.begin(), problems.end(), [](const Problem& p) { return p.note; });
}

HallCheck checkHall(const std::string& folder) {
    HallCheck hall;
    hall.folder = folder;
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0) {
        hall.unreadable = folder + ": " + std::strerror(errno);
        return hall;
    }
    if (!S_ISDIR(st.st_mode)) {
        hall.unreadable = folder + ": not a folder";
        return hall;
    }

    // Read as keldora reads it: a map that cannot be opened gives an empty hall.
    HallReadingDetails details;
    HallReading reading = readHall(HallFolder{folder}, &details);
    // An `error` ends the check here, whereas `mapUnopened` below is only one problem among
    // others, and the rest of the folder is still checked.
    if (!reading.error.empty()) {
        hall.unreadable = std::move(reading.error);
        return hall;
    }
    hall.state = std::move(reading.laidOut);
    hall.listFacts = details.listFacts;
    // `reading` has to outlive these moves: its `mapUnopened` and `doors` are still used further
    // down.
    hall.line = std::move(reading.mapCharacters);
    const MapLineRest& rest = details.mapRest;
    if (!reading.mapUnopened.empty())
        hall.problems.push_back({HallFolder::kMapFile, -1, -1, "cannot be opened (" + reading.mapUnopened + "): the hall is empty"});
    else if (hall.line.empty())
        hall.problems.push_back({HallFolder::kMapFile, -1, -1, rest.textAfterLine ? "the first line is empty: the hall is empty, and the lines after it are not read"
                                   : "the first line is empty: the hall is empty"});
    // When the counting stopped early the number is only a lower bound, hence "more than".
    if (rest.extraCharacters > 0)
        hall.problems.push_back({HallFolder::kMapFile, -1, -1,
                                 "the line is longer than the hall: " + std::string(rest.countStopped ? "more than " : "") +
                                     withThousands(rest.extraCharacters) +
                                     " characters after the 180th (row 11, column 14) are not read"});
    // Text below a full map of 180 cells is only a note. Below a shorter line it is a problem, as
    // the map may have been broken into several lines: one of 40 characters ends at row 2. An
    // empty first line has been reported above.
    if (rest.textAfterLine && !hall.line.empty()) {
        const bool full = hall.line.size() == std::size_t(grid::kMapCells);
        hall.problems.push_back(
            {HallFolder::kMapFile, -1, -1,
             full ? "text after the first line is not read (notes may stand there)"
                  : "text after the first line is not read: the hall is one line of 15 characters a row, "
                    "and this one ends at row " + std::to_string(hall.line.size() / grid::kMapColumns),
             full});
    }
    // Machines are numbered from 1 in reading order, which is how they pair with the games. Those
    // beyond the game list's limit are kept as well, for `checkMachines` to report.
    int number = 0;
    for (std::size_t i = 0; i < hall.line.size(); ++i)
        if (classOf(hall.line[i]) == CellClass::Machine)
            hall.machines.push_back({++number, int(i) % grid::kMapColumns, int(i) / grid::kMapColumns});

    // Doors stand in their cells: the figure walks round them and faces them.
    const DoorList& doors = reading.doors;
    // Must come before the checks: `checkMachines` looks up in `reach` which machines can be
    // faced.
    hall.reach = reachFromStart(withDoors(hall.state, doors.doors));
    // `hall.doors` is not filled in this function itself, so this call has to stay ahead of
    // `checkHiddenPlaces`, which goes through it.
    checkDoors(hall, doors);
    checkCharacters(hall);
    checkMachines(hall);
    checkHiddenPlaces(hall);
    checkGameList(hall);
    checkEmulator(hall);
    // Sorted by file, then row, then column, so problems of a whole file (-1, -1) come before
    // those of its cells. The sort is stable, so several problems of one cell stay in the order
    // the checks found them.
    std::stable_sort(hall.problems.begin(), hall.problems.end(), [](const Problem& a, const Problem& b) {
        if (a.file != b.file) return a.file < b.file;
        return std::pair(a.row, a.column) < std::pair(b.row, b.column);
    });
    return hall;
}

}  // namespace hall_tool
