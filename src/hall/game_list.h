// Reading the game list file into the game table.
#pragma once

#include <cstdint>
#include <string>

#include "hall/byte_source.h"
#include "hall/hall_state.h"

namespace game_list {
constexpr const char* kBlockStart = "[GAME]";
constexpr const char* kBlockEnd = "[END]";
constexpr std::size_t kTitleBytes = 4096;  // a stored text keeps at most this much UTF-8
}  // namespace game_list

// What the reading found beyond the table itself, for a person checking the file.
struct GameListFacts {
    std::uint64_t pairs = 0;    // short name and title pairs read, stored or not
    bool blockOpen = false;     // the file ended inside a [GAME] block
    bool readAsCp932 = false;   // not valid in the locale's encoding: read as CP932
    bool blockFound = false;    // a [GAME] marker was read
    std::string lowerCaseMarker;  // the first field that is a marker in other letters ("[game]")
    bool utf16 = false;         // the file begins as UTF-16 does: a byte order mark, or a NUL beside an ASCII byte
};

struct GameListOutcome {
    std::string error;  // non-empty: the file cannot be opened or read (fatal)
};

// Presets every entry, then fills entries 1 to 30 from the [GAME] … [END] blocks of the list.
// The list is read in the locale's encoding, or as CP932 when it is not valid in that
// encoding; the stored texts are UTF-8, with U+FFFD for bytes that are no character.
// The reading stops once the table is full; with `facts` it reads on to the end and also
// tells what was found beyond the table.
// `path` is the list as seen from the working directory (HallFolder::gameListFile).
GameListOutcome loadGameList(HallState& hall, const std::string& path, GameListFacts* facts = nullptr);

// The same from any source of bytes. Returns why the source could not be read, or "".
std::string readGameList(ByteSource& source, HallState& hall, GameListFacts* facts = nullptr);
