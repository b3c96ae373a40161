// Walking the real program with the arrow keys: the empty hall, obstacles of every kind,
// and the seats, checked in the trace tick by tick.
#include <gtest/gtest.h>

#include "e2e/harness.h"
#include "e2e/suite_support.h"

using namespace e2e;
using namespace suite;

namespace {

TEST(SuiteWalk, WithoutAMapTheHallIsEmptyAndTheFigureWalksUpToRowZero) {
    HallFiles files;
    files.gameList = "[GAME],gridlee,Gridlee,[END]\r\n";
    Hall hall(files);
    started(hall);

    const std::vector<json> all = hall.records();
    ASSERT_FALSE(all.empty());
    const json& start = all.front();
    ASSERT_EQ(start["ev"], "start");
    ASSERT_EQ(start["hallmap"].size(), 12u);
    for (const json& row : start["hallmap"]) EXPECT_EQ(row, json(std::vector<int>(16, 0)));
    EXPECT_TRUE(start["tiles"].empty());
    EXPECT_EQ(start["gamelist"][1], (json{"gridlee", "Gridlee"}));

    // With no wall drawn from a map, rows 0 to 3 are floor: the figure walks to row 0 and
    // stops there, at Top -1140, however long the key is held.
    HeldKey up(hall, "Up");
    const json top = hall.waitForTick([](const json& j) { return atRest(j, 7, 0); });
    EXPECT_EQ(top["top"], -1140);
    EXPECT_EQ(top["left"], 6000);
    hall.waitForTick([](const json& j) { return j["poll"].is_array() && j["poll"][1] == -1; });  // still held
    const json still = hall.waitForTick([](const json& j) { return j["poll"].is_array(); });
    EXPECT_TRUE(atRest(still, 7, 0)) << still;
    EXPECT_EQ(still["pose"], "my8/0");
}

// One press against an obstacle, and what the figure must show afterwards.
struct Bump {
    const char* key;
    int direction;       // the facing direction afterwards
    const char* pose;
    const char* facing;  // the facing code of what stands there
};

struct ObstacleHall {
    const char* name;
    std::vector<std::string_view> rows;
    std::vector<Bump> bumps;
};

// The figure starts at (7, 4) boxed in on all four sides. Blocked on its left it always
// sits; blocked elsewhere on a floor cell it stands, facing the obstacle.
const ObstacleHall kObstacleHalls[] = {
    {"WallMachineFixtureTitleBoard",
     {"===============", "===============", "===============",
      "===============",   // (7, 3): rows 0 to 3 are wall
      "======#=K======",   // (6, 4) machine 1, (8, 4) fixture
      "=======!======="},  // (7, 5) title board
     {{"Up", 8, "my8/0", "9"}, {"Left", 4, "my4/5", "10"}, {"Right", 6, "my6/0", "7"}, {"Down", 2, "my2/0", "6"}}},
    {"FixtureMachineTitleBoardMachine",
     {"===============", "===============", "===============",
      "=======!=======",   // (7, 3) title board, kept in the top rows
      "======M=%======",   // (6, 4) fixture, (8, 4) machine 1
      "=======3======="},  // (7, 5) machine 2
     {{"Left", 4, "my4/5", "7"}, {"Right", 6, "my6/0", "10"}, {"Up", 8, "my8/0", "6"}, {"Down", 2, "my2/0", "11"}}},
};

// How test listings (and so ctest) show a hall.
void PrintTo(const ObstacleHall& h, std::ostream* out) { *out << h.name; }

class SuiteObstacles : public ::testing::TestWithParam<ObstacleHall> {};

TEST_P(SuiteObstacles, TheFigureTurnsTowardEachObstacleAndDoesNotMove) {
    Hall hall(filesFor(hallMap(GetParam().rows)));
    started(hall);
    const std::size_t from = hall.records().size();
    for (const Bump& b : GetParam().bumps) {
        SCOPED_TRACE(b.key);
        const int dir = b.direction;
        holdUntil(hall, b.key, [dir](const json& j) { return j["mydir"] == dir; });
        // Two more polls with nothing held: the turn is all that happened.
        hall.waitForTick([](const json& j) { return j["poll"] == json{0, 0, 0}; });
        const json after = hall.waitForTick([](const json& j) { return j["poll"] == json{0, 0, 0}; });
        EXPECT_EQ(after["mydir"], b.direction);
        EXPECT_EQ(after["pose"], b.pose);
        EXPECT_EQ(after["lblchr"], b.facing);
    }
    for (const json& t : ticksSince(hall, from)) {
        ASSERT_TRUE(atRest(t, 7, 4)) << t;
        ASSERT_EQ(t["walkcnt"], 0) << t;
        ASSERT_EQ(t["left"], 6000) << t;
        ASSERT_EQ(t["top"], 2700) << t;
        ASSERT_EQ(t["infostate"], 0) << t;  // no button was pressed: no panel
    }
}

INSTANTIATE_TEST_SUITE_P(Halls, SuiteObstacles, ::testing::ValuesIn(kObstacleHalls),
                         [](const auto& info) { return std::string(info.param.name); });

// One move from rest and where it must end.
struct Move {
    const char* key;
    int figureColumn, figureRow;
    const char* pose;  // at rest on arrival
};

TEST(SuiteWalk, SideMovesOntoASeatEndSeatedAndVerticalOnesStanding) {
    Hall hall(filesFor(hallMap({"===============", "===============", "===============", "===============",
                            "======@=B======",     // seats at (6, 4) and (8, 4)
                            "=======C======="})));  // and at (7, 5)
    started(hall);
    const Move moves[] = {
        {"Left", 6, 4, "my4/5"},  {"Right", 7, 4, "my6/0"}, {"Right", 8, 4, "my6/5"},
        {"Left", 7, 4, "my4/0"},  {"Down", 7, 5, "my2/0"},  {"Up", 7, 4, "my8/0"},
    };
    bool first = true;
    for (const Move& m : moves) {
        SCOPED_TRACE(m.key);
        const std::size_t from = hall.records().size();
        const int x = m.figureColumn, y = m.figureRow;
        // Let go as soon as the move has begun: it runs its eight steps by itself.
        holdUntil(hall, m.key, [x, y](const json& j) { return j["mystep"] == 7 && j["myx"] == x && j["myy"] == y; });
        const json rest = hall.waitForTick([x, y](const json& j) { return atRest(j, x, y); });
        EXPECT_EQ(rest["pose"], m.pose);
        EXPECT_EQ(rest["left"], x * 960 - 720);
        EXPECT_EQ(rest["top"], y * 960 - 1140);
        if (first) {
            // The first move, left onto the seat: eight steps of 120 twips through the walk
            // poses, the last one seated.
            first = false;
            std::vector<std::string> poses;
            std::vector<int> lefts;
            for (const json& t : ticksSince(hall, from))
                if (t["mystep"] != 0 || t["myx"] == 6) {
                    poses.push_back(t["pose"]);
                    lefts.push_back(t["left"]);
                    if (t["mystep"] == 0) break;
                }
            EXPECT_EQ(poses, (std::vector<std::string>{"my4/1", "my4/2", "my4/1", "my4/0", "my4/3", "my4/4", "my4/3",
                                                       "my4/5"}));
            EXPECT_EQ(lefts, (std::vector<int>{5880, 5760, 5640, 5520, 5400, 5280, 5160, 5040}));
        }
    }
}

}  // namespace
