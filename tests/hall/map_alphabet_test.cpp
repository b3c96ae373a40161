// The map's alphabet: one row per character, and what the layout rule, the tile palette, the
// hall tool's grid and the hall maker read from it.
#include "hall/map_alphabet.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <utility>

namespace {

TEST(MapAlphabet, EachCharacterHasOneRow) {
    std::set<char32_t> seen;
    for (const MapCharacter& m : mapAlphabet()) {
        EXPECT_TRUE(seen.insert(m.character).second) << "U+" << std::hex << unsigned(m.character) << " twice";
        EXPECT_EQ(mapCharacter(m.character), &m);
    }
    EXPECT_EQ(mapCharacter(U'W'), nullptr);
    EXPECT_EQ(mapCharacter(U'あ'), nullptr);
}

struct ClassCase {
    char32_t character;
    CellClass cell;
};

// One character of each class, the quiet ones (no code of their own) among them.
TEST(MapAlphabet, ClassOfEachKind) {
    const ClassCase cases[] = {
        {U' ', CellClass::Floor},   {U'g', CellClass::Floor},   {U'!', CellClass::TitleBoard},
        {U'#', CellClass::Machine}, {U'/', CellClass::Machine}, {U'5', CellClass::Machine},
        {U'?', CellClass::Seat},    {U'I', CellClass::Seat},    {U'K', CellClass::Fixture},
        {U'M', CellClass::Fixture}, {U'=', CellClass::Empty},   {U'(', CellClass::None},
        {U'>', CellClass::None},    {U'P', CellClass::None},    {U'W', CellClass::None},
        {U'h', CellClass::None},    {U'\n', CellClass::None},   {U'あ', CellClass::None},
    };
    for (const ClassCase& c : cases) EXPECT_EQ(classOf(c.character), c.cell) << "U+" << std::hex << unsigned(c.character);
}

struct EntryCase {
    int entry;
    TileObject object;
    Look look;
};

TEST(MapAlphabet, PaletteEntriesShowTheirCharactersObject) {
    const EntryCase cases[] = {
        {0, TileObject::CoinChanger, Look::Plain},   {2, TileObject::CabinetTop, Look::Blue},
        {9, TileObject::CabinetBase, Look::Grey},    {15, TileObject::TableJoint, Look::BlackOverWhite},
        {31, TileObject::ChairAndNextRim, Look::Pink}, {41, TileObject::Chair, Look::Purple},
        {43, TileObject::MedalBase, Look::Roulette}, {56, TileObject::VendingMachine, Look::PlainCyan},
        {70, TileObject::Railing, Look::Peak},
        // '=' keeps a marker no cell places; 'W' has no row; 'g' has no picture.
        {29, TileObject::Marker, Look::Plain},       {55, TileObject::Marker, Look::Plain},
        {71, TileObject::Nothing, Look::Plain},      {72, TileObject::Nothing, Look::Plain},
        {-1, TileObject::Nothing, Look::Plain},
    };
    for (const EntryCase& c : cases) {
        const EntryPicture p = paletteEntryPicture(c.entry);
        EXPECT_EQ(p.object, c.object) << "entry " << c.entry;
        EXPECT_EQ(p.look, c.look) << "entry " << c.entry;
    }
    EXPECT_EQ(paletteEntry(U' '), 0);
    EXPECT_EQ(paletteEntry(U'g'), 71);
    EXPECT_EQ(paletteEntry(U'h'), std::nullopt);
    EXPECT_EQ(paletteEntry(U'\x1f'), std::nullopt);
}

// A row whose picture lay beyond the palette would never show: a new object needs a
// character from the blank to g (or a larger palette).
TEST(MapAlphabet, EveryPictureIsInThePalette) {
    for (const MapCharacter& m : mapAlphabet())
        if (m.object != TileObject::Nothing) {
            EXPECT_TRUE(paletteEntry(m.character)) << "U+" << std::hex << unsigned(m.character);
        }
}

// The hall maker asks for characters by what they show: every object and look names one
// character, so no two rows can be mistaken for each other.
TEST(MapAlphabet, EachObjectAndLookNamesOneCharacter) {
    std::set<std::pair<TileObject, Look>> seen;
    for (const MapCharacter& m : mapAlphabet()) {
        EXPECT_TRUE(seen.insert({m.object, m.look}).second) << "U+" << std::hex << unsigned(m.character);
        EXPECT_EQ(characterOf(m.object, m.look), m.character);
    }
    EXPECT_EQ(characterOf(TileObject::CabinetBase, Look::Red), U'\'');
    EXPECT_EQ(characterOf(TileObject::Railing, Look::Cross), U'e');
    EXPECT_EQ(emptyCellCharacter(), U'=');
    EXPECT_THROW(characterOf(TileObject::CabinetTop, Look::Lemon), std::invalid_argument);
}

// keldora-hall's grid numbers the machines and shows the others by their symbol or code.
TEST(MapAlphabet, MachinesHaveNoSymbolAndEverySymbolIsNamed) {
    for (const MapCharacter& m : mapAlphabet()) {
        if (m.cell == CellClass::Machine) {
            EXPECT_EQ(m.symbol, nullptr) << char(m.character);
        }
        EXPECT_NE(m.name, nullptr);
        if (m.symbol) {
            EXPECT_EQ(std::string(m.symbol).size(), 1u) << char(m.character);
        }
    }
}

}  // namespace
