// The map's alphabet: what each character of the hall map means, in one table. The layout
// rule takes the cell class, the tile palette the picture, keldora-hall its grid symbol and
// legend, and the hall maker the character for what it wants to place. A new object is a row
// here and a painter in art/.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

// What a map character makes of its cell.
//   None: no code of its own (floor in the hall, wall in rows 0 to 3), as every character
//         without a row has; Empty: the same, without a tile.
enum class CellClass { None, Floor, TitleBoard, Machine, Seat, Fixture, Empty };

// What a character's tile shows, by kind of object.
enum class TileObject {
    CoinChanger,
    TitleBoard,
    CabinetTop,       // upright cabinet, the part above its base
    CabinetBase,      // upright cabinet, the base with the screen and controls
    TableTop,         // table cabinet, top piece
    TableJoint,       // table cabinet, joint between two pieces
    TableBottom,      // table cabinet, bottom piece
    ChairRim,         // the rim of a chair row
    ChairAndNextRim,  // a chair with the next one's rim below it
    Chair,            // the last chair of a row
    MedalTop,         // medal machine, upper part
    MedalBase,        // medal machine, base
    VendingMachine,
    WallClock,
    Railing,
    Marker,   // a small red cross: no object has this character
    Nothing,  // no picture at all
};

// Which one of its kind an object is: its colour, model or shape.
enum class Look : std::uint8_t {
    Plain,  // the kind has one look
    Blue, White, Red, Grey, Pink, Purple, Black,
    BlackOverWhite, WhiteOverBlack,  // a table joint between two colours
    Roulette, Pictures,              // medal machines
    ColaA, ColaB, DrinkA, DrinkB, Coffee, Lemon, PlainRed, PlainCyan,  // vending machines
    Dip, Cross, Peak,                // railings: the handrail dips, crosses or peaks
};

struct MapCharacter {
    char32_t character;
    CellClass cell;
    TileObject object;
    Look look;
    // Its symbol in keldora-hall's grid and what the legend says of it; no symbol where the
    // grid shows the machine's number or what the cell's code makes of it.
    const char* symbol;
    const char* name;
};

// The characters that mean something, grouped by object in the order of keldora-hall's legend.
std::span<const MapCharacter> mapAlphabet();

// The row of a character, or nullptr: the character means nothing.
const MapCharacter* mapCharacter(char32_t character);

CellClass classOf(char32_t character);

// The tile palette holds a picture for each character from the blank to the letter g, so a
// character in that range without a row shows a marker; the palette entry is the character's
// code − 32.
namespace palette {
constexpr char32_t kFirstCharacter = U' ';
constexpr char32_t kLastCharacter = U'g';
constexpr int kEntries = int(kLastCharacter - kFirstCharacter) + 1;
}  // namespace palette

// The palette entry of a character, or nothing beyond the palette.
std::optional<int> paletteEntry(char32_t character);

// What palette entry 0 to 71 shows, and which one of its kind; Nothing outside that range.
struct EntryPicture {
    TileObject object;
    Look look;
};
EntryPicture paletteEntryPicture(int entry);

// The character of an empty cell: no code of its own, no tile.
char32_t emptyCellCharacter();

// The character that shows `object` in `look` (the first such row). Asking for an object and
// look that no row has is a mistake in the asking code: std::invalid_argument.
char32_t characterOf(TileObject object, Look look = Look::Plain);
