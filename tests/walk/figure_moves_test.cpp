/*
 * Checks how ticks of the walking controller move, turn and pose the figure, using a WalkRig with
 * cell codes put into its hall. A tick that begins at rest polls input, then starts a move, only
 * turns the figure, or leaves it as it is when no direction is held. A move sets the new column
 * and row at once, carries the picture there in eight steps of 120 twips, and ignores input until
 * it ends. The tables cover both sides of the walk area's edges, seats and two directions held
 * together; the last test calls walkPose directly.
 */
#include "walk/figure_moves.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "walk/walk_rig.h"

namespace {

using walktest::restLeft;
using walktest::restTop;
using walktest::WalkRig;

// The first number is the direction, laid out as on a numeric keypad: 2 down, 4 left, 6 right, 8
// up. The second is the pose: 0 stands, 1 to 4 walk, 5 sits. So "my4/5" sits facing left.
std::string poseName(int direction, int pose) {
    return "my" + std::to_string(direction) + "/" + std::to_string(pose);
}

// Facing is None although the pose looks down; it takes a direction only with the first turn or
// move. Each of the three ticks begins at rest, hence three polls.
TEST(WalkStart, FigureStandsOnTheStartCellFacingDown) {
    WalkRig rig;
    EXPECT_EQ(rig.form.imgmy.left(), restLeft(7));
    EXPECT_EQ(rig.form.imgmy.top(), restTop(4));
    EXPECT_EQ(rig.pose(), "my2/0");

    rig.ticks(3);  // nothing held: nothing moves or turns
    EXPECT_EQ(rig.form.imgmy.left(), 6000.0f);
    EXPECT_EQ(rig.form.imgmy.top(), 2700.0f);
    EXPECT_EQ(rig.form.facing, Facing::None);
    EXPECT_EQ(rig.form.stepsLeft, 0);
    EXPECT_EQ(rig.hall.walkCount, 0);
    EXPECT_EQ(rig.input.count(), 3u);
}

// --- One move in each direction ------------------------------------------------------------

struct MoveCase {
    std::string name;
    int key;
    int dir;
    // The step in cells. Times 120 it is also the distance in twips that the picture travels on
    // each tick.
    int dx, dy;
};

class OneMove : public testing::TestWithParam<MoveCase> {};

TEST_P(OneMove, EightStepsOfOneTwentyWithThePatternsPoses) {
    const auto& c = GetParam();
    WalkRig rig;
    rig.hold({c.key});
    // The digits of "01210343" from index 1 on: after tick t the walk count is t % 8 and picks the
    // digit, so tick 5 shows pose 3 and tick 8 wraps to index 0, standing.
    const std::vector<int> poses = {1, 2, 1, 0, 3, 4, 3, 0};
    for (int t = 1; t <= 8; ++t) {
        rig.tick();
        if (t == 1) rig.release();  // what is held after the first tick plays no part
        EXPECT_EQ(rig.form.imgmy.left(), 6000.0f + float(c.dx * 120 * t)) << "tick " << t;
        EXPECT_EQ(rig.form.imgmy.top(), 2700.0f + float(c.dy * 120 * t)) << "tick " << t;
        // The cell is the destination from the first tick on; only the picture's left and top lag
        // behind.
        EXPECT_EQ(rig.hall.figureColumn, 7 + c.dx) << "tick " << t;
        EXPECT_EQ(rig.hall.figureRow, 4 + c.dy) << "tick " << t;
        EXPECT_EQ(number(rig.form.facing), c.dir);
        EXPECT_EQ(rig.form.stepsLeft, 8 - t);
        EXPECT_EQ(rig.hall.walkCount, t % 8);
        EXPECT_EQ(rig.pose(), poseName(c.dir, poses[std::size_t(t - 1)])) << "tick " << t;
    }
    EXPECT_EQ(rig.form.imgmy.left(), restLeft(7 + c.dx));
    EXPECT_EQ(rig.form.imgmy.top(), restTop(4 + c.dy));
    EXPECT_EQ(rig.input.count(), 1u) << "only the tick that began at rest polls";
}

INSTANTIATE_TEST_SUITE_P(Directions, OneMove,
                         testing::Values(MoveCase{"Left", vk::kLeft, 4, -1, 0},
                                         MoveCase{"Right", vk::kRight, 6, 1, 0},
                                         MoveCase{"Up", vk::kUp, 8, 0, -1},
                                         MoveCase{"Down", vk::kDown, 2, 0, 1}),
                         [](const auto& info) { return info.param.name; });

// Plain numbers that do not lean on restLeft: from 6000 - 120 = 5880 down to 5040, where the
// picture rests in column 6.
TEST(Walk, LeftMoveGoesThroughTheExpectedLefts) {
    WalkRig rig;
    rig.hold({vk::kLeft});
    rig.tick();
    rig.release();
    std::vector<float> lefts{rig.form.imgmy.left()};
    for (int t = 2; t <= 8; ++t) {
        rig.tick();
        lefts.push_back(rig.form.imgmy.left());
    }
    EXPECT_EQ(lefts, (std::vector<float>{5880, 5760, 5640, 5520, 5400, 5280, 5160, 5040}));
}

TEST(Walk, HeldDirectionWalksOnWithoutAPause) {
    WalkRig rig;
    rig.hold({vk::kLeft});
    rig.ticks(8);
    EXPECT_EQ(rig.form.stepsLeft, 0);
    EXPECT_EQ(rig.form.imgmy.left(), restLeft(6));
    rig.tick();  // the ninth tick already starts the next move
    EXPECT_EQ(rig.hall.figureColumn, 5);
    EXPECT_EQ(rig.form.stepsLeft, 7);
    EXPECT_EQ(rig.form.imgmy.left(), restLeft(6) - 120.0f);
    EXPECT_EQ(rig.pose(), "my4/1");
    rig.ticks(7);
    EXPECT_EQ(rig.form.imgmy.left(), restLeft(5));
    // Of the sixteen ticks only the first and the ninth began at rest and polled.
    EXPECT_EQ(rig.input.count(), 2u);
}

TEST(Walk, InputDuringAMoveChangesNothing) {
    WalkRig rig;
    rig.hold({vk::kLeft});
    rig.tick();
    rig.hold({vk::kRight, vk::kDown});
    rig.ticks(7);
    EXPECT_EQ(rig.hall.figureColumn, 6);
    EXPECT_EQ(rig.hall.figureRow, 4);
    EXPECT_EQ(rig.form.imgmy.left(), restLeft(6));
    EXPECT_EQ(rig.form.facing, Facing::Left);
    rig.tick();  // at rest again: now the new input counts
    // Right wins although Down is held as well, because the horizontal directions are tried first.
    // The way back to column 7 is open, so a move starts.
    EXPECT_EQ(rig.form.facing, Facing::Right);
    EXPECT_EQ(rig.hall.figureColumn, 7);
}

// --- Blocked moves, edges and seats ----------------------------------------------------------

struct Cell {
    int column, row;
    std::int16_t code;
};

struct TurnCase {
    std::string name;
    int column, row;  // where the figure stands
    std::vector<Cell> cells;
    int key;
    std::string pose;  // and facing is the pose's direction
};

class Turn : public testing::TestWithParam<TurnCase> {};

// One tick is enough: a blocked move leaves cell, position, steps and walk count alone, while pose
// and facing still take the new direction.
TEST_P(Turn, BlockedMoveOnlyTurnsTheFigure) {
    const auto& c = GetParam();
    WalkRig rig;
    for (const Cell& cell : c.cells) rig.put(cell.column, cell.row, cell.code);
    rig.standAt(c.column, c.row);
    rig.hold({c.key});
    rig.tick();
    EXPECT_EQ(rig.pose(), c.pose);
    // Index 2 of "my4/5" is the direction digit, so 4 is expected here.
    EXPECT_EQ(number(rig.form.facing), c.pose[2] - '0');
    EXPECT_EQ(rig.form.stepsLeft, 0);
    EXPECT_EQ(rig.hall.walkCount, 0);
    EXPECT_EQ(rig.hall.figureColumn, c.column);
    EXPECT_EQ(rig.hall.figureRow, c.row);
    EXPECT_EQ(rig.form.imgmy.left(), restLeft(c.column));
    EXPECT_EQ(rig.form.imgmy.top(), restTop(c.row));
}

using namespace vk;

// The figure may stand in columns 1 to 12 and rows 0 to 9; cells outside can still hold codes that
// decide the pose. Facing left, it sits when the next cell holds 2 or more: code 1 leaves it
// standing, code 2 seats it. Facing right, it sits when its own cell or the next one is a seat, so
// a wall to the right gives my6/0 from floor but my6/5 from a seat.
INSTANTIATE_TEST_SUITE_P(
    Cases, Turn,
    testing::Values(
        // Everything that blocks on the left holds 2 or more, so the figure sits.
        TurnCase{"LeftWall", 7, 4, {{6, 4, 9}}, kLeft, "my4/5"},
        TurnCase{"LeftFixture", 7, 4, {{6, 4, 7}}, kLeft, "my4/5"},
        TurnCase{"LeftMachine", 7, 4, {{6, 4, 10}}, kLeft, "my4/5"},
        TurnCase{"LeftTitleBoard", 7, 4, {{6, 4, 6}}, kLeft, "my4/5"},
        // At column 1 the edge blocks; column 0 only decides whether the figure sits.
        TurnCase{"LeftEdgeBesideFloor", 1, 4, {}, kLeft, "my4/0"},
        TurnCase{"LeftEdgeBesideCode1", 1, 4, {{0, 4, 1}}, kLeft, "my4/0"},
        TurnCase{"LeftEdgeBesideSeat", 1, 4, {{0, 4, 2}}, kLeft, "my4/5"},
        TurnCase{"LeftEdgeBesideWall", 1, 4, {{0, 4, 9}}, kLeft, "my4/5"},
        // On the right only a seat seats the figure.
        TurnCase{"RightWallFromFloor", 7, 4, {{8, 4, 9}}, kRight, "my6/0"},
        TurnCase{"RightMachineFromFloor", 7, 4, {{8, 4, 25}}, kRight, "my6/0"},
        TurnCase{"RightWallFromSeat", 7, 4, {{7, 4, 2}, {8, 4, 9}}, kRight, "my6/5"},
        TurnCase{"RightEdgeBesideFloor", 12, 4, {}, kRight, "my6/0"},
        TurnCase{"RightEdgeBesideSeat", 12, 4, {{13, 4, 2}}, kRight, "my6/5"},
        TurnCase{"RightEdgeFromSeat", 12, 4, {{12, 4, 2}}, kRight, "my6/5"},
        // Up and down never sit.
        TurnCase{"UpAtRow0", 7, 0, {}, kUp, "my8/0"},
        TurnCase{"UpIntoWall", 7, 4, {{7, 3, 9}}, kUp, "my8/0"},
        TurnCase{"UpIntoWallFromSeat", 7, 4, {{7, 4, 2}, {7, 3, 9}}, kUp, "my8/0"},
        TurnCase{"DownAtRow9", 7, 9, {}, kDown, "my2/0"},
        TurnCase{"DownAtRow9AboveSeat", 7, 9, {{7, 10, 2}}, kDown, "my2/0"},
        TurnCase{"DownIntoMachine", 7, 4, {{7, 5, 12}}, kDown, "my2/0"}),
    [](const auto& info) { return info.param.name; });

struct EdgeMoveCase {
    std::string name;
    int column, row;
    int key;
    int toColumn, toRow;
};

// The counterpart of the edge cases in Turn: from one cell further in, the same key does move the
// figure, so the limits are checked from both sides.
class EdgeMove : public testing::TestWithParam<EdgeMoveCase> {};

TEST_P(EdgeMove, TheOutermostWalkableCellsCanBeEntered) {
    const auto& c = GetParam();
    WalkRig rig;
    rig.standAt(c.column, c.row);
    rig.hold({c.key});
    rig.tick();
    rig.release();
    rig.ticks(7);
    EXPECT_EQ(rig.hall.figureColumn, c.toColumn);
    EXPECT_EQ(rig.hall.figureRow, c.toRow);
    EXPECT_EQ(rig.form.imgmy.left(), restLeft(c.toColumn));
    EXPECT_EQ(rig.form.imgmy.top(), restTop(c.toRow));
}

INSTANTIATE_TEST_SUITE_P(Cases, EdgeMove,
                         testing::Values(EdgeMoveCase{"IntoColumn1", 2, 4, kLeft, 1, 4},
                                         EdgeMoveCase{"IntoColumn12", 11, 4, kRight, 12, 4},
                                         EdgeMoveCase{"IntoRow0", 7, 1, kUp, 7, 0},
                                         EdgeMoveCase{"IntoRow9", 7, 8, kDown, 7, 9}),
                         [](const auto& info) { return info.param.name; });

TEST(Walk, TurnShowsThePoseOfTheCurrentCountWithoutAdvancingIt) {
    WalkRig rig;
    rig.put(6, 4, 9);
    rig.put(8, 4, 9);
    // The Turn cases run with count 0, where standing and the pattern's digit look the same. With
    // 2 the figure must keep its mid-walk pose as it turns right.
    rig.hall.walkCount = 2;  // walk pose 2
    rig.hold({kRight});
    rig.tick();
    EXPECT_EQ(rig.pose(), "my6/2");
    EXPECT_EQ(rig.hall.walkCount, 2);
}

struct SeatMoveCase {
    std::string name;
    int key;
    int dx, dy;
    std::string lastPose;
};

class MoveOntoSeat : public testing::TestWithParam<SeatMoveCase> {};

TEST_P(MoveOntoSeat, SidewaysMovesEndSeatedOthersStanding) {
    const auto& c = GetParam();
    WalkRig rig;
    rig.put(7 + c.dx, 4 + c.dy, cell::kSeat);
    rig.hold({c.key});
    rig.ticks(7);
    // Count 7 picks the pattern's last digit, 3. The seat does not show until the eighth step
    // brings the figure to rest.
    EXPECT_EQ(rig.pose().back(), '3') << "still walking on the seventh tick";
    // The eighth tick does not poll, so this matters for the ninth: with the key still held, that
    // tick would start another move off the seat.
    rig.release();
    rig.tick();
    EXPECT_EQ(rig.pose(), c.lastPose);
    EXPECT_EQ(rig.hall.walkCount, 0);
    rig.tick();  // resting on the seat with nothing held keeps the pose
    EXPECT_EQ(rig.pose(), c.lastPose);
}

INSTANTIATE_TEST_SUITE_P(Cases, MoveOntoSeat,
                         testing::Values(SeatMoveCase{"Left", kLeft, -1, 0, "my4/5"},
                                         SeatMoveCase{"Right", kRight, 1, 0, "my6/5"},
                                         SeatMoveCase{"Up", kUp, 0, -1, "my8/0"},
                                         SeatMoveCase{"Down", kDown, 0, 1, "my2/0"}),
                         [](const auto& info) { return info.param.name; });

// The cell where the move ends decides the pose, not the one it left: (6, 4) is floor, so the
// figure stands.
TEST(Walk, LeavingASeatSidewaysEndsStanding) {
    WalkRig rig;
    rig.put(7, 4, cell::kSeat);
    rig.hold({kLeft});
    rig.ticks(8);
    EXPECT_EQ(rig.pose(), "my4/0");
}

// --- Two directions at once -----------------------------------------------------------------

struct DiagonalCase {
    std::string name;
    std::vector<Cell> cells;
    std::set<int> keys;
    // Expected after a single tick: stepsLeft is 7 where a move began and 0 where the figure only
    // turned.
    int facing, stepsLeft, figureColumn, figureRow;
    std::string pose;
};

class Diagonal : public testing::TestWithParam<DiagonalCase> {};

TEST_P(Diagonal, HorizontalFirstAndATurnLetsTheVerticalTestRun) {
    const auto& c = GetParam();
    WalkRig rig;
    for (const Cell& cell : c.cells) rig.put(cell.column, cell.row, cell.code);
    rig.hold(c.keys);
    rig.tick();
    EXPECT_EQ(number(rig.form.facing), c.facing);
    EXPECT_EQ(rig.form.stepsLeft, c.stepsLeft);
    EXPECT_EQ(rig.hall.figureColumn, c.figureColumn);
    EXPECT_EQ(rig.hall.figureRow, c.figureRow);
    EXPECT_EQ(rig.pose(), c.pose);
}

// A horizontal move that starts leaves the vertical key unused, while a blocked one only turns the
// figure and lets the vertical test follow. In BothBlocked the turn left comes first, but the turn
// down after it sets the final facing and pose, so the figure ends at my2/0 and not seated at
// my4/5.
INSTANTIATE_TEST_SUITE_P(
    Cases, Diagonal,
    testing::Values(
        DiagonalCase{"LeftBlockedUpOpen", {{6, 4, 9}}, {kLeft, kUp}, 8, 7, 7, 3, "my8/1"},
        DiagonalCase{"LeftOpenUpUnused", {}, {kLeft, kUp}, 4, 7, 6, 4, "my4/1"},
        DiagonalCase{"RightBlockedDownOpen", {{8, 4, 9}}, {kRight, kDown}, 2, 7, 7, 5, "my2/1"},
        DiagonalCase{"BothBlocked", {{6, 4, 9}, {7, 5, 9}}, {kLeft, kDown}, 2, 0, 7, 4, "my2/0"}),
    [](const auto& info) { return info.param.name; });

// Index 8 is one past the eight digits and -1 lies before them; both give 0, as does an empty
// pattern. A digit counts only if there is such a pose: '5' is taken, while '9' and 'x' fall back
// to standing.
TEST(WalkPose, DigitOfThePatternOrStanding) {
    EXPECT_EQ(walk::walkPose("01210343", 0), 0);
    EXPECT_EQ(walk::walkPose("01210343", 5), 3);
    EXPECT_EQ(walk::walkPose("01210343", 6), 4);
    EXPECT_EQ(walk::walkPose("01210343", 8), 0);
    EXPECT_EQ(walk::walkPose("01210343", -1), 0);
    EXPECT_EQ(walk::walkPose("", 3), 0);
    EXPECT_EQ(walk::walkPose("x9", 0), 0);  // no such pose: standing
    EXPECT_EQ(walk::walkPose("x9", 1), 0);
    EXPECT_EQ(walk::walkPose("5", 0), 5);
}

}  // namespace
