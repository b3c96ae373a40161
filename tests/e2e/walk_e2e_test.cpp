// Walking the real program with the arrow keys, checked in the trace tick by tick: the example
// hall (where the window shows the figure where the trace puts it), the empty hall, obstacles
// of every kind, and the seats.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "art/art.h"
#include "e2e/harness.h"
#include "ui/control.h"

using namespace e2e;

namespace {

struct Way {
    const char* key;  // X keysym name
    int dx, dy;
    int facing;
};
constexpr Way kLeft{"Left", -1, 0, 4};
constexpr Way kRight{"Right", 1, 0, 6};
constexpr Way kDown{"Down", 0, 1, 2};

// The example hall's cell codes, from the start record.
struct Cells {
    json grid;
    int code(int column, int row) const { return grid.at(row).at(column).get<int>(); }
    bool walkable(int column, int row) const {
        return column >= 1 && column <= 12 && row >= 0 && row <= 9 && code(column, row) < 6;
    }
};

// The tick records from `first` on, `count` of them.
std::vector<json> ticksFrom(Hall& hall, const json& first, std::size_t count) {
    std::vector<json> ticks;
    bool found = false;
    for (const json& r : hall.records()) {
        if (r.value("ev", "") != "tick") continue;
        found = found || r == first;
        if (found && ticks.size() < count) ticks.push_back(r);
    }
    return ticks;
}

// Holds a key until a poll has seen it, lets go, and returns the eight ticks of the move.
std::vector<json> walkOneCell(Hall& hall, const Way& way) {
    hall.keyDown(way.key);
    const json began = hall.waitForTick([&](const json& j) {
        return j["poll"].is_array() && j["poll"][0] == way.dx && j["poll"][1] == way.dy;
    });
    hall.keyUp(way.key);
    hall.waitForTick([](const json& j) { return j["timer"] == "tim1" && j["mystep"] == 0; });
    return ticksFrom(hall, began, 8);
}

// How many of the picture's drawn pixels the screenshot shows at (x, y).
int matchingPixels(const Screenshot& shot, const ui::Picture& picture, int x, int y) {
    int same = 0;
    for (int py = 0; py < picture.height(); ++py)
        for (int px = 0; px < picture.width(); ++px)
            if (!picture.transparent(px, py) && shot.at(x + px, y + py) == picture.rgb(px, py)) ++same;
    return same;
}

int drawnPixels(const ui::Picture& picture) {
    int n = 0;
    for (int py = 0; py < picture.height(); ++py)
        for (int px = 0; px < picture.width(); ++px) n += !picture.transparent(px, py);
    return n;
}

// The figure's picture as the trace names it, "my<direction>/<pose>".
ui::Picture poseNamed(const std::string& name) {
    return art::pose(name.at(2) - '0', name.at(4) - '0');
}

}  // namespace

TEST(WalkByKeys, ArrowKeysWalkTheFigureCellByCellAsTheTraceShows) {
    Hall hall(HallFiles::example());
    ASSERT_NE(hall.window(), 0u) << hall.stderrText();
    const json start = hall.waitFor([](const json& j) { return j["ev"] == "start"; });
    const Cells cells{start["hallmap"]};
    ASSERT_TRUE(cells.walkable(6, 4)) << "the example hall has no floor left of the start cell";

    const json first = hall.waitForTick([](const json& j) { return j["timer"] == "tim1"; });
    EXPECT_EQ(first["lblxy"], "6000:2700:7:4:" + std::to_string(cells.code(7, 4)) + ",0");
    EXPECT_EQ(first["pose"], "my2/0");

    // Left: eight ticks of 120 twips, the pattern's poses, figureColumn on the destination at once.
    const std::vector<json> move = walkOneCell(hall, kLeft);
    ASSERT_EQ(move.size(), 8u);
    const char* walkPoses[] = {"my4/1", "my4/2", "my4/1", "my4/0", "my4/3", "my4/4", "my4/3"};
    for (std::size_t t = 0; t < 8; ++t) {
        SCOPED_TRACE("tick " + std::to_string(t + 1) + ": " + move[t].dump());
        EXPECT_EQ(move[t]["timer"], "tim1");
        EXPECT_EQ(move[t]["left"], 6000 - 120 * int(t + 1));
        EXPECT_EQ(move[t]["top"], 2700);
        EXPECT_EQ(move[t]["myx"], 6);
        EXPECT_EQ(move[t]["myy"], 4);
        EXPECT_EQ(move[t]["mydir"], 4);
        EXPECT_EQ(move[t]["mystep"], 7 - int(t));
        EXPECT_EQ(move[t]["poll"].is_null(), t > 0) << "only the tick at rest polls";
        if (t < 7) {
            EXPECT_EQ(move[t]["pose"], walkPoses[t]);
        }
        EXPECT_EQ(move[t]["lblchr"], std::to_string(cells.code(5, 4)));
    }
    // A sideways move onto a seat ends seated.
    EXPECT_EQ(move[7]["pose"], cells.code(6, 4) == 2 ? "my4/5" : "my4/0");
    EXPECT_EQ(move[7]["lblxy"], "5040:2700:6:4:" + std::to_string(cells.code(6, 4)) + ",0");

    // The window shows that pose at the trace's place, and the start place is left behind.
    hall.waitForTick([](const json&) { return true; });  // a frame after the move's last
    const Screenshot shot = hall.screenshot();
    const ui::Picture figure = poseNamed(move[7]["pose"]);
    const int x = ui::twipsToPixels(move[7]["left"].get<float>());
    const int y = ui::twipsToPixels(move[7]["top"].get<float>());
    EXPECT_EQ(matchingPixels(shot, figure, x, y), drawnPixels(figure)) << "figure not at " << x << "," << y;
    EXPECT_LT(matchingPixels(shot, figure, 400, 180), drawnPixels(figure) / 2) << "figure still at its start";
    if (::testing::Test::HasFailure()) shot.save(hall.dir() + "/walk.ppm");

    // Right takes it back to the start cell; then down, where the hall allows.
    const std::vector<json> back = walkOneCell(hall, kRight);
    ASSERT_EQ(back.size(), 8u);
    EXPECT_EQ(back[7]["left"], 6000);
    EXPECT_EQ(back[7]["myx"], 7);
    EXPECT_EQ(back[7]["mydir"], 6);
    if (cells.walkable(7, 5)) {
        const std::vector<json> down = walkOneCell(hall, kDown);
        ASSERT_EQ(down.size(), 8u);
        EXPECT_EQ(down[0]["pose"], "my2/1");
        EXPECT_EQ(down[7]["top"], 3660);
        EXPECT_EQ(down[7]["myy"], 5);
        EXPECT_EQ(down[7]["pose"], "my2/0");
    }
}

TEST(WalkByKeys, HoldingAnArrowKeyWalksOnWithoutAPause) {
    Hall hall(HallFiles::example());
    ASSERT_NE(hall.window(), 0u) << hall.stderrText();
    const json start = hall.waitFor([](const json& j) { return j["ev"] == "start"; });
    const Cells cells{start["hallmap"]};
    ASSERT_TRUE(cells.walkable(6, 4) && cells.walkable(5, 4)) << "the example hall has no two floor cells left of the start";

    hall.keyDown("Left");
    const json began = hall.waitForTick([](const json& j) { return j["poll"].is_array() && j["poll"][0] == -1; });
    const json second = hall.waitForTick([](const json& j) { return j["myx"] == 5; });
    hall.keyUp("Left");
    const std::vector<json> ticks = ticksFrom(hall, began, 9);
    ASSERT_EQ(ticks.size(), 9u);
    EXPECT_EQ(ticks[7]["mystep"], 0);
    EXPECT_EQ(ticks[7]["left"], 5040);
    EXPECT_EQ(ticks[8], second) << "the next move starts on the tick right after the last step";
    EXPECT_EQ(second["left"], 4920);
    EXPECT_EQ(second["mystep"], 7);
}

TEST(WalkByKeys, ZInFrontOfAMachineHandsOverToThePanel) {
    HallFiles files;
    // Rows 0 to 3 blank (walls), then row 4 with a machine in column 6, left of the start.
    files.map = std::string(60, ' ') + "      #        " + std::string(75, ' ');
    files.gameList = "[GAME],gridlee,Gridlee,[END]\r\n";
    Hall hall(files);
    ASSERT_NE(hall.window(), 0u) << hall.stderrText();

    hall.keyDown("Left");
    const json turned = hall.waitForTick([](const json& j) { return j["poll"].is_array() && j["poll"][0] == -1; });
    hall.keyUp("Left");
    EXPECT_EQ(turned["myx"], 7);
    EXPECT_EQ(turned["mystep"], 0);
    EXPECT_EQ(turned["pose"], "my4/5");  // blocked on the left the figure sits
    EXPECT_EQ(turned["lblchr"], "10");
    EXPECT_EQ(turned["tim1"], 40);

    hall.keyDown("z");
    const json opened = hall.waitForTick([](const json& j) { return j["tim1"] == 0; });
    hall.keyUp("z");
    EXPECT_EQ(opened["timer"], "tim1");
    EXPECT_EQ(opened["poll"], json::array({0, 0, 1}));
    EXPECT_EQ(opened["tim2"], 20);
    EXPECT_EQ(opened["infostate"], 1);
    EXPECT_EQ(opened["panel"], (json{{"visible", true}, {"width", 0}, {"height", 60}}));
    EXPECT_EQ(opened["pictitle"], false);
    EXPECT_EQ(opened["lblgamename"], "Gridlee");
    EXPECT_EQ(opened["lblxy"], "6000:2700:7:4:0,1");
}

namespace {

TEST(WalkByKeys, WithoutAMapTheHallIsEmptyAndTheFigureWalksUpToRowZero) {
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

class WalkObstacles : public ::testing::TestWithParam<ObstacleHall> {};

TEST_P(WalkObstacles, TheFigureTurnsTowardEachObstacleAndDoesNotMove) {
    Hall hall(filesFor(hallMap(GetParam().rows)));
    started(hall);
    const std::size_t from = hall.records().size();
    for (const Bump& b : GetParam().bumps) {
        SCOPED_TRACE(b.key);
        const int dir = b.direction;
        holdUntil(hall, b.key, [dir](const json& j) { return j["mydir"] == dir; });
        // A poll with nothing held, and the hall comes to rest: the turn is all that happened.
        const json after = hall.waitForTick([](const json& j) { return j["poll"] == json{0, 0, 0}; });
        hall.waitForRest();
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

INSTANTIATE_TEST_SUITE_P(Halls, WalkObstacles, ::testing::ValuesIn(kObstacleHalls),
                         [](const auto& info) { return std::string(info.param.name); });

// One move from rest and where it must end.
struct Move {
    const char* key;
    int figureColumn, figureRow;
    const char* pose;  // at rest on arrival
};

TEST(WalkByKeys, SideMovesOntoASeatEndSeatedAndVerticalOnesStanding) {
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
