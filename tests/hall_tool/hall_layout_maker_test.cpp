// The hall laid out by code: for every game count, every machine can be faced, the hall
// passes check, and the same games give the same bytes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <random>

#include "hall_tool/check_report.h"
#include "hall_tool/hall_check.h"
#include "hall_tool/hall_folder.h"
#include "hall_tool/door_check.h"
#include "hall_tool/hall_layout_maker.h"
#include "hall_tool/reach.h"
#include "hall/hall_layout.h"
#include "hall/map_alphabet.h"

namespace {

using namespace hall_tool_test;
using hall_tool_test::HallFolder;  // not the hall library's own

std::string gameListFor(const hall_tool::HallPlan& plan) {
    std::string s = "[GAME]\r\n";
    for (int g : plan.gameOfMachine) s += "set" + std::to_string(g) + ",Game " + std::to_string(g) + "\r\n";
    return s + "[END]\r\n";
}

TEST(HallLayoutMaker, EveryGameCountGivesASoundHallWithEveryMachineFaceable) {
    std::mt19937 random(12);
    for (int games = 0; games <= hall_tool::kMostGamesInHall; ++games) {
        for (int round = 0; round < 3; ++round) {
            std::vector<bool> vertical(std::size_t(games), false);
            for (std::size_t i = 0; i < vertical.size(); ++i) vertical[i] = round == 1 || (round == 2 && random() % 2);
            const hall_tool::HallPlan plan = hall_tool::planHall(vertical);
            ASSERT_EQ(plan.mapLine.size(), 180u);
            ASSERT_EQ(plan.gameOfMachine.size(), std::size_t(games));
            std::vector<int> sorted = plan.gameOfMachine;
            std::sort(sorted.begin(), sorted.end());
            for (int i = 0; i < games; ++i) ASSERT_EQ(sorted[std::size_t(i)], i) << "each game once";

            HallFolder folder(plan.mapLine + "\r\n", gameListFor(plan));
            const hall_tool::HallCheck hall = hall_tool::checkHall(folder.path());
            ASSERT_EQ(hall_tool::checkStatus(hall), 0) << games << " games\n" << hall_tool::checkText(hall, false);
            ASSERT_EQ(hall.machines.size(), std::size_t(games));
            for (int n = 1; n <= games; ++n) ASSERT_TRUE(hall.reach.faceable[std::size_t(n)]) << n;
            EXPECT_TRUE(hall.reach.titleBoardFaceable);
            EXPECT_EQ(hall_tool::planHall(vertical).mapLine, plan.mapLine) << "the same games, the same hall";
        }
    }
}

// Doors take places of their own, the back wall's first: for every mix of games and doors
// that fits, each door and each machine can be faced with the doors standing, and no door
// stands on a machine.
TEST(HallLayoutMaker, DoorsAndGamesTogetherCanAllBeFaced) {
    for (int games = 0; games <= hall_tool::kMostGamesInHall; ++games) {
        for (int doors = 0; games + doors <= hall_tool::kHallPlaces && (games > 0 || doors <= hall_tool::kMostDoors); ++doors) {
            std::vector<bool> vertical(std::size_t(games), false);
            for (std::size_t i = 0; i < vertical.size(); i += 3) vertical[i] = true;
            const hall_tool::HallPlan plan = hall_tool::planHall(vertical, doors);
            ASSERT_EQ(plan.doors.size(), std::size_t(doors));
            ASSERT_EQ(plan.gameOfMachine.size(), std::size_t(games));
            HallState state;
            const std::string& line = plan.mapLine;
            layOutHall(std::u32string(line.begin(), line.end()), state.grid);
            std::vector<Door> placed;
            for (const walk::CellPlace& c : plan.doors) {
                ASSERT_LT(state.grid[std::size_t(c.column)][std::size_t(c.row)], cell::kFirstMachine) << "a door on a machine";
                placed.push_back({c.column, c.row, "x", ""});
            }
            const hall_tool::Reach reach = hall_tool::reachFromStart(hall_tool::withDoors(state, placed));
            for (const walk::CellPlace& c : plan.doors)
                ASSERT_TRUE(reach.faced[std::size_t(c.column)][std::size_t(c.row)])
                    << games << " games, " << doors << " doors: door at column " << c.column << ", row " << c.row;
            for (int n = 1; n <= games; ++n) ASSERT_TRUE(reach.faceable[std::size_t(n)]) << games << " games, machine " << n;
            if (doors > 0) {
                EXPECT_EQ(plan.doors.front().row, 3) << "doors on the back wall first";
            }
        }
    }
    EXPECT_THROW(hall_tool::planHall(std::vector<bool>(30, false), 4), std::invalid_argument);
    EXPECT_THROW(hall_tool::planHall(std::vector<bool>(hall_tool::kHallPlaces + 1, false)), std::invalid_argument);
    EXPECT_THROW(hall_tool::planHall({}, hall_tool::kMostDoors + 1), std::invalid_argument);
}

// The 600 pixels of the window show rows 0 to 8 of 64 pixels whole and row 9 in part: whatever
// the games and doors, no machine, seat or door stands on row 9 (the figure there would be cut
// off too), and no door behind the start cell, where the figure standing there hides its sign.
TEST(HallLayoutMaker, NothingStandsWhereTheWindowCutsItOffOrTheFigureHidesIt) {
    ASSERT_EQ(hall_tool::kLastWholeRow, 8);
    std::mt19937 random(33);
    for (int round = 0; round < 20; ++round)
        for (int games = 0; games <= hall_tool::kMostGamesInHall; ++games)
            for (int doors = 0; games + doors <= hall_tool::kHallPlaces && (games > 0 || doors <= hall_tool::kMostDoors); ++doors) {
                std::vector<bool> vertical(std::size_t(games), false);
                for (std::size_t i = 0; i < vertical.size(); ++i) vertical[i] = random() % 3 == 0 || round % 5 == 0;
                const hall_tool::HallPlan plan = hall_tool::planHall(vertical, doors);
                const std::string what = std::to_string(games) + " games, " + std::to_string(doors) + " doors: ";
                for (std::size_t i = 0; i < plan.mapLine.size(); ++i) {
                    const CellClass kind = classOf(char32_t(plan.mapLine[i]));
                    if (kind == CellClass::Machine || kind == CellClass::Seat) {
                        ASSERT_LE(int(i) / 15, 8) << what << "a machine or seat in column " << i % 15;
                    }
                }
                for (const walk::CellPlace& c : plan.doors) {
                    ASSERT_LE(c.row, 8) << what << "a door in column " << c.column;
                    ASSERT_FALSE(c.column == 7 && c.row == 3) << what << "a door behind the start cell";
                }
            }
}

TEST(HallLayoutMaker, VerticalScreensGoToTheTablesHorizontalOnesToTheBackWall) {
    // Three games, the first vertical: two cabinets on the back wall, one table machine.
    const hall_tool::HallPlan plan = hall_tool::planHall({true, false, false});
    EXPECT_EQ(plan.gameOfMachine, (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(plan.mapLine.substr(3 * 15, 15), "PQRST)#UVXR! ==");
    EXPECT_EQ(plan.mapLine.substr(6 * 15 + 5, 3), "F4I") << "a one-machine table between chairs";
}

TEST(HallLayoutMaker, TheFullHallLooksLikeAnArcade) {
    const hall_tool::HallPlan plan = hall_tool::planHall(std::vector<bool>(hall_tool::kMostGamesInHall, false));
    auto row = [&](int r) { return plan.mapLine.substr(std::size_t(r) * 15, 15); };
    EXPECT_EQ(row(1), "===========\\===");
    EXPECT_EQ(row(2), "==\"$&(\"$&(\"====");
    EXPECT_EQ(row(3), "PQ#%')#%')#! ==");
    EXPECT_EQ(row(4), "===============");
    EXPECT_EQ(row(5), "=>2A,D2G,>2A,==");
    EXPECT_EQ(row(8), "=@4C.F4I.@4C.==") << "the last chairs and machines in the last row shown whole";
    EXPECT_EQ(row(9), "=edfdedfdedfd==") << "the row shown in part: a railing alone";
}

}  // namespace
