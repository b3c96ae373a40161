#include "hall/map_alphabet.h"

#include <algorithm>
#include <stdexcept>

namespace {

using C = CellClass;
using O = TileObject;
using L = Look;

// Most characters come in runs: an upright cabinet's top and base, a chair row's rim, chair
// with the next rim and last chair, a table's top, joints and bottom. Characters without a row
// mean nothing.
constexpr MapCharacter kAlphabet[] = {
    {U'!', C::TitleBoard, O::TitleBoard, L::Plain, "T", "title board"},

    {U'"', C::Floor, O::CabinetTop, L::Blue, "^", "top of a cabinet"},
    {U'#', C::Machine, O::CabinetBase, L::Blue, nullptr, "blue upright cabinet"},
    {U'$', C::Floor, O::CabinetTop, L::White, "^", "top of a cabinet"},
    {U'%', C::Machine, O::CabinetBase, L::White, nullptr, "white upright cabinet"},
    {U'&', C::Floor, O::CabinetTop, L::Red, "^", "top of a cabinet"},
    {U'\'', C::Machine, O::CabinetBase, L::Red, nullptr, "red upright cabinet"},
    {U'(', C::None, O::CabinetTop, L::Grey, "^", "top of a cabinet"},
    {U')', C::Machine, O::CabinetBase, L::Grey, nullptr, "grey upright cabinet"},

    {U'?', C::Seat, O::ChairAndNextRim, L::Pink, "h", "chair (a seat)"},
    {U'@', C::Seat, O::Chair, L::Pink, "h", "chair (a seat)"},
    {U'>', C::None, O::ChairRim, L::Pink, "~", "rim of chairs"},
    {U'A', C::None, O::ChairRim, L::Red, "~", "rim of chairs"},
    {U'B', C::Seat, O::ChairAndNextRim, L::Red, "h", "chair (a seat)"},
    {U'C', C::Seat, O::Chair, L::Red, "h", "chair (a seat)"},
    {U'D', C::None, O::ChairRim, L::Blue, "~", "rim of chairs"},
    {U'E', C::Seat, O::ChairAndNextRim, L::Blue, "h", "chair (a seat)"},
    {U'F', C::Seat, O::Chair, L::Blue, "h", "chair (a seat)"},
    {U'G', C::None, O::ChairRim, L::Purple, "~", "rim of chairs"},
    {U'H', C::Seat, O::ChairAndNextRim, L::Purple, "h", "chair (a seat)"},
    {U'I', C::Seat, O::Chair, L::Purple, "h", "chair (a seat)"},

    {U',', C::None, O::TableTop, L::Black, "t", "top of a table"},
    {U'-', C::Machine, O::TableJoint, L::Black, nullptr, "black table cabinet"},
    {U'.', C::Machine, O::TableBottom, L::Black, nullptr, "black table cabinet, the last"},
    {U'/', C::Machine, O::TableJoint, L::BlackOverWhite, nullptr, "black table cabinet before a white one"},
    {U'2', C::None, O::TableTop, L::White, "t", "top of a table"},
    {U'3', C::Machine, O::TableJoint, L::White, nullptr, "white table cabinet"},
    {U'4', C::Machine, O::TableBottom, L::White, nullptr, "white table cabinet, the last"},
    {U'5', C::Machine, O::TableJoint, L::WhiteOverBlack, nullptr, "white table cabinet before a black one"},

    {U'P', C::None, O::VendingMachine, L::ColaA, "V", "vending machine"},
    {U'Q', C::None, O::VendingMachine, L::ColaB, "V", "vending machine"},
    {U'R', C::None, O::VendingMachine, L::PlainRed, "V", "vending machine"},
    {U'S', C::None, O::VendingMachine, L::DrinkA, "V", "vending machine"},
    {U'T', C::None, O::VendingMachine, L::DrinkB, "V", "vending machine"},
    {U'U', C::None, O::VendingMachine, L::Coffee, "V", "vending machine"},
    {U'V', C::None, O::VendingMachine, L::Lemon, "V", "vending machine"},
    {U'X', C::None, O::VendingMachine, L::PlainCyan, "V", "vending machine"},

    {U'J', C::None, O::MedalTop, L::Roulette, "^", "top of a cabinet"},
    {U'K', C::Fixture, O::MedalBase, L::Roulette, "M", "medal machine"},
    {U'L', C::None, O::MedalTop, L::Pictures, "^", "top of a cabinet"},
    {U'M', C::Fixture, O::MedalBase, L::Pictures, "M", "medal machine"},

    {U' ', C::Floor, O::CoinChanger, L::Plain, "$", "coin-change machine"},
    {U'\\', C::None, O::WallClock, L::Plain, "@", "wall clock"},
    {U'd', C::None, O::Railing, L::Dip, "+", "railing"},
    {U'e', C::None, O::Railing, L::Cross, "+", "railing"},
    {U'f', C::None, O::Railing, L::Peak, "+", "railing"},

    {U'g', C::Floor, O::Nothing, L::Plain, nullptr, "floor without a picture"},
    // The palette keeps a marker for it, but an empty cell places no tile.
    {U'=', C::Empty, O::Marker, L::Plain, nullptr, "empty cell"},
};

}  // namespace

std::span<const MapCharacter> mapAlphabet() { return kAlphabet; }

const MapCharacter* mapCharacter(char32_t character) {
    const auto row = std::find_if(std::begin(kAlphabet), std::end(kAlphabet),
                                  [&](const MapCharacter& m) { return m.character == character; });
    return row == std::end(kAlphabet) ? nullptr : &*row;
}

CellClass classOf(char32_t character) {
    const MapCharacter* row = mapCharacter(character);
    return row ? row->cell : CellClass::None;
}

std::optional<int> paletteEntry(char32_t character) {
    if (character < palette::kFirstCharacter || character > palette::kLastCharacter) return std::nullopt;
    return int(character - palette::kFirstCharacter);
}

EntryPicture paletteEntryPicture(int entry) {
    if (entry < 0 || entry >= palette::kEntries) return {TileObject::Nothing, Look::Plain};
    if (const MapCharacter* row = mapCharacter(palette::kFirstCharacter + char32_t(entry)))
        return {row->object, row->look};
    return {TileObject::Marker, Look::Plain};
}

char32_t characterOf(TileObject object, Look look) {
    for (const MapCharacter& m : kAlphabet)
        if (m.object == object && m.look == look) return m.character;
    throw std::invalid_argument("no map character shows this object in this look");
}

char32_t emptyCellCharacter() {
    for (const MapCharacter& m : kAlphabet)
        if (m.cell == CellClass::Empty) return m.character;
    throw std::logic_error("the map's alphabet has no empty cell");
}
