// The map line's rule: which code each cell gets, how machines are numbered, which tiles go
// where.
#include "hall/hall_layout.h"

#include <gtest/gtest.h>

#include <array>

#include "hall_support.h"

namespace {

using hall_test::mapLine;
using hall_test::Put;

// grid row by row, as one would draw it: Grid[row][column].
using Grid = std::array<std::array<int, HallState::kColumns>, HallState::kRows>;

Grid rows(const CellGrid& grid) {
    Grid g{};
    for (int r = 0; r < HallState::kRows; ++r)
        for (int c = 0; c < HallState::kColumns; ++c) g[r][c] = grid[c][r];
    return g;
}

// Every cell of the rows that the line fills, for a line of one character repeated: walls
// all round, with `open` in the open part of the hall and column 15 untouched.
Grid uniform(int wallRows, int open, int lowRows) {
    Grid g{};
    for (int r = 0; r < HallState::kRows; ++r)
        for (int c = 0; c < 15; ++c)
            g[r][c] = r <= 3 ? wallRows : r >= 10 ? lowRows : c >= 13 ? 9 : open;
    return g;
}

TEST(HallLayout, BlanksMakeFloorInsideAndWallAllRound) {
    CellGrid grid{};
    const auto tiles = layOutHall(mapLine(180, U' '), grid);
    EXPECT_EQ(rows(grid), uniform(9, 0, 9));
    ASSERT_EQ(tiles.size(), 180u);
    // Reading order, one tile per cell, each the coin-change machine of the blank.
    EXPECT_EQ(tiles.front(), (TilePlacement{0, 0, 0}));
    EXPECT_EQ(tiles[16], (TilePlacement{1, 1, 0}));
    EXPECT_EQ(tiles.back(), (TilePlacement{14, 11, 0}));
}

TEST(HallLayout, EmptyCellsAreWallUnderTheWallAndFloorBelowIt) {
    CellGrid grid{};
    const auto tiles = layOutHall(mapLine(180, U'='), grid);
    EXPECT_EQ(rows(grid), uniform(9, 0, 9));
    EXPECT_TRUE(tiles.empty());
}

TEST(HallLayout, ALineOf150FillsRowsZeroToNineOnly) {
    CellGrid grid{};
    const auto tiles = layOutHall(mapLine(150, U'g'), grid);
    EXPECT_EQ(rows(grid), uniform(9, 0, 0));
    ASSERT_EQ(tiles.size(), 150u);
    EXPECT_EQ(tiles.back(), (TilePlacement{14, 9, 71}));  // g: the empty picture
}

TEST(HallLayout, NothingPastThe180thCharacter) {
    CellGrid grid{};
    const auto tiles = layOutHall(mapLine(400, U'#'), grid);
    EXPECT_EQ(tiles.size(), 180u);
    EXPECT_EQ(grid[15][11], 0);
}

TEST(HallLayout, AnEmptyLineWritesNothing) {
    CellGrid grid{};
    EXPECT_TRUE(layOutHall(U"", grid).empty());
    EXPECT_EQ(rows(grid), Grid{});
}

TEST(HallLayout, MachinesAreNumberedInReadingOrderCountingThoseInWalls) {
    CellGrid grid{};
    const auto line = mapLine(180, U'=', {{13, 3, U'#'}, {2, 4, U'%'}, {14, 6, U'-'}, {3, 7, U'.'}, {0, 10, U'\''}});
    const auto tiles = layOutHall(line, grid);
    EXPECT_EQ(grid[13][3], 9);  // took machine code 10
    EXPECT_EQ(grid[2][4], 11);
    EXPECT_EQ(grid[14][6], 9);  // took 12
    EXPECT_EQ(grid[3][7], 13);
    EXPECT_EQ(grid[0][10], 9);  // took 14
    const std::vector<TilePlacement> expected{{13, 3, 3}, {2, 4, 5}, {14, 6, 13}, {3, 7, 14}, {0, 10, 7}};
    EXPECT_EQ(tiles, expected);
}

TEST(HallLayout, MachineCodesGoOnPastTheGameTable) {
    CellGrid grid{};
    layOutHall(mapLine(180, U'3'), grid);
    EXPECT_EQ(grid[0][0], 10);
    EXPECT_EQ(grid[12][3], 10 + 57);
    EXPECT_EQ(grid[13][3], 9);
    EXPECT_EQ(grid[0][9], 10 + 135);
    EXPECT_EQ(grid[12][9], 10 + 147);
    EXPECT_EQ(grid[0][10], 9);
}

// Each map character alone in a line of empty cells, once in the open hall (column 5, row 6)
// and once under the wall (column 5, row 2).
struct CharacterCase {
    std::u32string characters;
    int openCode;
    int wallCode;
    bool tile;
};

TEST(HallLayout, EachCharacterGivesItsClassAndItsTile) {
    const CharacterCase cases[] = {
        {U" \"$&g", 0, 9, true},              // floor
        {U"!", 6, 6, true},                   // title board
        {U"#%')-./345", 10, 10, true},         // machine: the first of the line is code 10
        {U"?@BCEFHI", 2, 2, true},             // seat
        {U"KM", 7, 7, true},                  // fixture
        {U"=", 0, 9, false},                  // empty cell
        // No class: tops of cabinets and medal machines, chair rims, vending machines, the
        // clock, railings, markers.
        {U"(*+,0126789:;<>ADGJLNOPQRSTUVWXYZ[\\]^_`abcdef", 0, 9, true},
        // No class and no palette entry: control characters, line feed, past g, Japanese,
        // the stand-in for an invalid byte.
        {U"\n\t\x1Fhz~\x7F\u00E9\u3042\uFFFD", 0, 9, false},
    };
    std::u32string covered;
    for (const CharacterCase& group : cases) {
        covered += group.characters;
        for (char32_t k : group.characters) {
            SCOPED_TRACE(testing::Message() << "character U+" << std::hex << unsigned(k));
            for (auto [row, code] : {std::pair{6, group.openCode}, std::pair{2, group.wallCode}}) {
                CellGrid grid{};
                const auto tiles = layOutHall(mapLine(row * 15 + 6, U'=', {{5, row, k}}), grid);
                EXPECT_EQ(grid[5][row], code) << "row " << row;
                if (group.tile) {
                    EXPECT_EQ(tiles, (std::vector<TilePlacement>{{5, row, int(k) - 32}}));
                } else {
                    EXPECT_TRUE(tiles.empty());
                }
            }
        }
    }
    for (char32_t k = 32; k <= 103; ++k) EXPECT_NE(covered.find(k), std::u32string::npos) << char(k);
}

TEST(HallLayout, ClassesKeepTheirCodesUnderTheWall) {
    CellGrid grid{};
    layOutHall(mapLine(60, U'=', {{0, 0, U'!'}, {1, 1, U'?'}, {2, 2, U'K'}, {3, 3, U'#'}, {4, 3, U' '}}), grid);
    EXPECT_EQ(grid[0][0], 6);
    EXPECT_EQ(grid[1][1], 2);
    EXPECT_EQ(grid[2][2], 7);
    EXPECT_EQ(grid[3][3], 10);
    EXPECT_EQ(grid[4][3], 9);  // a floor character under the wall is wall, with its tile
}

TEST(HallLayout, LineFeedsAreCellsOfTheirOwn) {
    CellGrid grid{};
    const auto tiles = layOutHall(U"!\n#\n?", grid);
    EXPECT_EQ(grid[0][0], 6);
    EXPECT_EQ(grid[1][0], 9);
    EXPECT_EQ(grid[2][0], 10);
    EXPECT_EQ(grid[3][0], 9);
    EXPECT_EQ(grid[4][0], 2);
    const std::vector<TilePlacement> expected{{0, 0, 1}, {2, 0, 3}, {4, 0, 31}};
    EXPECT_EQ(tiles, expected);
}

}  // namespace
