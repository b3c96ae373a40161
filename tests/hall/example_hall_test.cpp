// The bundled example hall: every kind of object in it, and a figure that can reach and face
// every machine, the title board and every chair from its start cell.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <queue>
#include <set>
#include <sstream>

#include "form/hall_scene.h"
#include "form/picture_stores.h"
#include "hall/game_list.h"
#include "hall/map_reader.h"

namespace {

const std::string kExample = std::string(KELDORA_SOURCE_DIR) + "/example/";

class ExampleHall : public ::testing::Test {
protected:
    void SetUp() override {
        const MapOutcome map = readHallMap(hall, kExample + "KELDORA.MAP");
        ASSERT_EQ(map.error, "");
        form.placeTiles(map.tiles, palette);
        tiles = map.tiles;
        ASSERT_EQ(loadGameList(hall, kExample + "KELDORA.dat").error, "");
        std::ifstream in(kExample + "KELDORA.MAP", std::ios::binary);
        std::getline(in, line, '\r');
    }

    std::int16_t at(int c, int r) const { return hall.grid[c][r]; }
    static bool passable(std::int16_t code) { return code < cell::kTitleBoard; }

    // The cells the figure can walk to from its start cell (7, 4).
    std::set<std::pair<int, int>> reachable() const {
        std::set<std::pair<int, int>> seen{{7, 4}};
        std::queue<std::pair<int, int>> todo;
        todo.push({7, 4});
        while (!todo.empty()) {
            const auto [c, r] = todo.front();
            todo.pop();
            for (auto [dc, dr] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                const int nc = c + dc, nr = r + dr;
                if (nc < 0 || nr < 0 || nc >= HallState::kColumns || nr >= HallState::kRows) continue;
                if (passable(at(nc, nr)) && seen.insert({nc, nr}).second) todo.push({nc, nr});
            }
        }
        return seen;
    }

    // Whether the figure can stand next to the cell and face it.
    bool faceable(int c, int r) const {
        const auto walkable = reachable();
        for (auto [dc, dr] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
            if (walkable.count({c + dc, r + dr})) return true;
        return false;
    }

    HallScene form;
    HallState hall;
    TilePalette palette;
    std::vector<TilePlacement> tiles;
    std::string line;
};

TEST_F(ExampleHall, UsesEveryKindOfObject) {
    ASSERT_EQ(line.size(), 180u) << "rows 10 and 11 must be in the line, or they stay floor";
    // Title board; the four uprights, top and base; black and white tables with both joints
    // between colours; chairs of the four colours; both medal machines; vending machines;
    // the coin-change machine; the clock; railings.
    for (char k : std::string("!\"#$%&'(),-./2345>?@ACDFGHIJKLMPQ\\de ")) {
        EXPECT_NE(line.find(k), std::string::npos) << "no '" << k << "' in the map";
    }
}

TEST_F(ExampleHall, TheStartCellIsFloorAndTheWallCannotBeEntered) {
    EXPECT_EQ(at(7, 4), cell::kFloor);
    for (int r = 0; r <= 3; ++r)
        for (int c = 0; c < 13; ++c) EXPECT_FALSE(passable(at(c, r))) << c << "," << r;
    EXPECT_GE(reachable().size(), 40u) << "room to walk around";
}

TEST_F(ExampleHall, EveryMachineTheTitleBoardAndEveryChairCanBeReached) {
    const auto walkable = reachable();
    int machines = 0;
    bool titleBoard = false;
    for (int c = 0; c <= 12; ++c) {
        for (int r = 0; r <= 9; ++r) {
            const std::int16_t code = at(c, r);
            if (code >= cell::kFirstMachine) {
                ++machines;
                EXPECT_TRUE(faceable(c, r)) << "machine " << code - 9 << " at " << c << "," << r;
            }
            if (code == cell::kTitleBoard) titleBoard = faceable(c, r);
            if (code == cell::kSeat) {
                EXPECT_TRUE(walkable.count({c, r})) << "chair at " << c << "," << r;
            }
        }
    }
    EXPECT_EQ(machines, 12);
    EXPECT_TRUE(titleBoard);
}

TEST_F(ExampleHall, EveryGameListedHasAMachineAndSomeMachinesHaveNone) {
    for (int n = 1; n <= 10; ++n) EXPECT_NE(hall.games[n].title, "Machine trouble") << n;
    EXPECT_EQ(hall.games[11], GameEntry{});
    EXPECT_EQ(hall.games[12], GameEntry{});
    EXPECT_EQ(hall.games[1], (GameEntry{"robby", "Robby Roto"}));
    EXPECT_EQ(hall.games[5], (GameEntry{"supertnk", "Super Tank"}));
}

TEST_F(ExampleHall, UprightsStandWithTheirTopsAboveTheirBases) {
    const std::pair<char, char> tops[] = {{'"', '#'}, {'$', '%'}, {'&', '\''}, {'(', ')'}, {'J', 'K'}, {'L', 'M'}};
    for (auto [top, base] : tops) {
        const std::size_t b = line.find(base);
        ASSERT_NE(b, std::string::npos);
        ASSERT_GE(b, 15u);
        EXPECT_EQ(line[b - 15], top) << "above '" << base << "'";
    }
}

}  // namespace
