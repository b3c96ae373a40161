/*
 * Checks what a tick of the walking controller reports and triggers besides moving the figure: the
 * status readout in lblxy, the code of the faced cell in lblchr and hall.facedCode, and the info
 * panel that button 1 opens. The tests put cell codes into a WalkRig's hall, set the held keys,
 * run ticks and read the form back. A tick that begins at rest polls input, while ticks inside a
 * move go on with the buttons of the last poll. Opening the panel stops the walk timer, so a test
 * calls closePanel before it walks on.
 */
#include "walk/facing_probe.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "walk/walk_rig.h"

namespace {

using walktest::restLeft;
using walktest::WalkRig;
using namespace vk;

// A hall whose game titles say which entry they are.
struct TitledRig : WalkRig {
    // Entry n is titled "Game n", so the title on the form tells which index the trigger used.
    TitledRig() {
        for (int n = 0; n < HallState::kGames; ++n) hall.games[std::size_t(n)].title = "Game " + std::to_string(n);
    }
};

// --- Status readout -------------------------------------------------------------------------

TEST(StatusReadout, AtTheStartCell) {
    // The readout holds left and top in twips, column, row, then the code of the figure's cell and
    // the buttons. Cells lie 960 twips apart: left is 960 * 7 - 720 = 6000, top is 960 * 4 - 1140
    // = 2700.
    WalkRig rig;
    rig.tick();
    EXPECT_EQ(rig.form.lblxy.text(), "6000:2700:7:4:0,0");
}

struct ReadoutCase {
    std::string name;
    int column, row;
    std::int16_t code;  // of the figure's cell
    std::set<int> keys;
    std::string text;
};

class StatusReadout : public testing::TestWithParam<ReadoutCase> {};

TEST_P(StatusReadout, WholeTwipsCellCodeAndButtons) {
    const auto& c = GetParam();
    WalkRig rig;
    rig.put(c.column, c.row, c.code);
    rig.standAt(c.column, c.row);
    rig.hold(c.keys);
    rig.tick();
    EXPECT_EQ(rig.form.lblxy.text(), c.text);
}

// The last number adds up the buttons: Z is 1, X 2, C 4 and V 8, so X with V reads 10 and the four
// together 15.
INSTANTIATE_TEST_SUITE_P(
    Cases, StatusReadout,
    testing::Values(ReadoutCase{"Row0IsAboveTheHall", 1, 0, 0, {}, "240:-1140:1:0:0,0"},
                    ReadoutCase{"Row1", 12, 1, 2, {}, "10800:-180:12:1:2,0"},
                    ReadoutCase{"Row9OnASeat", 5, 9, 2, {kX, kV}, "4080:7500:5:9:2,10"},
                    ReadoutCase{"AllButtons", 7, 4, 0, {kZ, kX, kC, kV}, "6000:2700:7:4:0,15"}),
    [](const auto& info) { return info.param.name; });

// Row and code switch to the destination on the first tick while the position still travels: top
// goes from -180 to -300, and reaches row 0's -1140 only on the eighth tick.
TEST(StatusReadout, DuringAMoveShowsTheDestinationAndItsCode) {
    WalkRig rig;
    rig.put(7, 0, cell::kSeat);
    rig.standAt(7, 1);
    rig.hold({kUp});
    rig.tick();
    EXPECT_EQ(rig.form.lblxy.text(), "6000:-300:7:0:2,0");
    rig.release();
    rig.ticks(7);
    EXPECT_EQ(rig.form.lblxy.text(), "6000:-1140:7:0:2,0");
}

// The second tick lies inside the move and does not poll, so C (4) is still shown with no key
// held. Left has taken two steps: 6000 - 2 * 120 = 5760.
TEST(StatusReadout, ButtonsStayThoseOfTheLastPollDuringAMove) {
    WalkRig rig;
    rig.hold({kLeft, kC});
    rig.tick();
    rig.release();
    rig.tick();
    EXPECT_EQ(rig.form.lblxy.text(), "5760:2700:6:4:0,4");
}

// --- Facing code ----------------------------------------------------------------------------

TEST(FacingCode, StaysZeroAndTriggersNothingBeforeTheFirstTurn) {
    // The figure looks down at the start, but its facing is None, so no cell is faced and button 1
    // finds nothing to open.
    TitledRig rig;
    rig.put(7, 5, 10);  // a machine right below the figure, which starts facing down
    rig.hold({kZ});
    rig.ticks(2);
    EXPECT_EQ(rig.form.lblchr.text(), "0");
    EXPECT_TRUE(rig.walking());
}

// The move goes from (7, 4) to (6, 4), so (5, 4) is the cell beyond. The probe counts from the
// destination already on the first tick, when the picture has barely left the old cell.
TEST(FacingCode, IsTheCellBeyondTheDestinationForTheWholeMove) {
    WalkRig rig;
    rig.put(5, 4, 33);
    rig.hold({kLeft});
    for (int t = 1; t <= 8; ++t) {
        rig.tick();
        rig.release();
        EXPECT_EQ(rig.form.lblchr.text(), "33") << "tick " << t;
    }
}

struct FacedCase {
    std::string name;
    int key;
    int column, row;  // the faced cell, next to the start cell (7, 4)
};

class FacedCell : public testing::TestWithParam<FacedCase> {};

TEST_P(FacedCell, TurningTowardACellShowsItsCode) {
    const auto& c = GetParam();
    WalkRig rig;
    // Code 17 blocks the way, so the figure only turns and faces its neighbour. If it could enter
    // the cell it would start a move, and the code shown would be that of the cell after it.
    rig.put(c.column, c.row, 17);
    rig.hold({c.key});
    rig.tick();
    EXPECT_EQ(rig.form.lblchr.text(), "17");
}

INSTANTIATE_TEST_SUITE_P(Directions, FacedCell,
                         testing::Values(FacedCase{"Down", kDown, 7, 5}, FacedCase{"Left", kLeft, 6, 4},
                                         FacedCase{"Right", kRight, 8, 4}, FacedCase{"Up", kUp, 7, 3}),
                         [](const auto& info) { return info.param.name; });

// Nothing is faced from row 0, so the label is left as it was: the 9 read beside (7, 1) outlasts
// both the move up and the turn toward the fixture.
TEST(FacingCode, Row0KeepsTheEarlierCode) {
    WalkRig rig;
    rig.put(8, 1, cell::kWall);
    rig.put(6, 0, cell::kFixture);
    rig.standAt(7, 1);
    rig.hold({kRight});
    rig.tick();
    ASSERT_EQ(rig.form.lblchr.text(), "9");

    rig.hold({kUp});
    rig.ticks(8);  // into row 0
    rig.hold({kLeft});
    rig.tick();  // and turned toward the fixture there
    EXPECT_EQ(rig.hall.figureRow, 0);
    EXPECT_EQ(rig.form.facing, Facing::Left);
    EXPECT_EQ(rig.form.lblchr.text(), "9");
}

// Calls showFacedCode without a tick. The 0 after 12 shows that zero is written like the other
// codes and does not keep the earlier one.
TEST(FacingCode, KeptAsANumberAndShownInTheReadout) {
    WalkRig rig;
    for (std::int16_t code : {std::int16_t{12}, std::int16_t{0}, std::int16_t{6}, std::int16_t{39},
                              std::int16_t{189}}) {
        walk::showFacedCode(rig.form, rig.hall, code);
        EXPECT_EQ(rig.hall.facedCode, code);
        EXPECT_EQ(rig.form.lblchr.text(), std::to_string(code));
    }
}

// --- Triggers -------------------------------------------------------------------------------

struct TriggerCase {
    std::string name;
    std::int16_t code;          // of the cell left of the start cell
    std::set<int> keys;         // held with Left
    std::uint32_t joyButtons;   // of a joystick at id 0
    bool opens;
    // Where the panel opens, the visibility pictitle must end with. Where it does not, this only
    // picks the starting state, which must stay as it was.
    bool titleCard;
    std::string title;
};

class Trigger : public testing::TestWithParam<TriggerCase> {};

TEST_P(Trigger, ButtonOneOpensThePanelForMachinesAndTheTitleBoard) {
    const auto& c = GetParam();
    TitledRig rig;
    // The stick is centred on both axes, so the direction comes from the Left key alone and the
    // joystick adds nothing but buttons.
    rig.joysticks.ids = 1;
    rig.joysticks.devices[0].position = JoystickPosition{32768, 32768, 0, c.joyButtons};
    rig.controller.findJoystick(JoystickAndKeys::kDeadZone);
    rig.put(6, 4, c.code);
    // The opposite of what a trigger leaves, so each of its writes shows.
    rig.form.pictitle.setVisible(!c.titleCard);
    std::set<int> keys = c.keys;
    keys.insert(kLeft);
    rig.hold(keys);

    rig.tick();  // turns toward the cell and looks at the button in the same tick

    EXPECT_EQ(rig.form.lblchr.text(), std::to_string(c.code));
    EXPECT_EQ(rig.hall.facedCode, c.code);
    EXPECT_EQ(rig.form.facing, Facing::Left);
    if (c.opens) {
        // Interval 0 stops the walk timer in the very tick that opens the panel; from there the
        // panel timer widens it, starting at width 0.
        EXPECT_EQ(rig.form.walkTimer.interval(), 0);
        EXPECT_EQ(rig.form.panelTimer.interval(), 20);
        EXPECT_TRUE(rig.form.picinfo.visible());
        EXPECT_EQ(rig.form.picinfo.width(), 0.0f);
        EXPECT_EQ(rig.form.picinfo.height(), 60.0f);
        EXPECT_EQ(rig.hall.panelState, PanelState::Widen);
        EXPECT_EQ(rig.form.pictitle.visible(), c.titleCard);
    } else {
        EXPECT_TRUE(rig.walking());
        EXPECT_FALSE(rig.form.picinfo.visible());
        EXPECT_EQ(rig.form.picinfo.width(), 5625.0f);
        EXPECT_EQ(rig.form.picinfo.height(), 3465.0f);
        EXPECT_EQ(rig.hall.panelState, PanelState::Idle);
        EXPECT_EQ(rig.form.pictitle.visible(), !c.titleCard);
    }
    EXPECT_EQ(rig.form.lblgamename.text(), c.title);
}

// A machine's entry is its code less 9: 10 gives 1, 25 gives 16 and 39 gives 30. Code 40 would
// give 31, past the game table, so it opens nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, Trigger,
    testing::Values(
        TriggerCase{"Machine1", 10, {kZ}, 0, true, false, "Game 1"},
        TriggerCase{"Machine30", 39, {kZ}, 0, true, false, "Game 30"},
        TriggerCase{"JoystickButton1", 25, {}, 0b0001, true, false, "Game 16"},
        TriggerCase{"ButtonsOneAndTwo", 12, {kZ, kX}, 0, true, false, "Game 3"},
        TriggerCase{"BeyondTheGameTable", 40, {kZ}, 0, false, false, "----"},
        TriggerCase{"FarBeyondTheGameTable", 189, {kZ}, 0, false, false, "----"},
        TriggerCase{"TitleBoard", 6, {kZ}, 0, true, true, "----"},
        TriggerCase{"TitleBoardByJoystick", 6, {}, 0b0101, true, true, "----"},
        TriggerCase{"Fixture", 7, {kZ}, 0, false, false, "----"},
        TriggerCase{"Wall", 9, {kZ}, 0, false, false, "----"},
        TriggerCase{"MachineButton2Only", 10, {kX}, 0, false, false, "----"},
        TriggerCase{"MachineNoButton", 10, {}, 0, false, false, "----"},
        // Z held replaces the joystick's buttons, so joystick button 1 with key X is button 2.
        TriggerCase{"KeyXHidesJoystickButton1", 10, {kX}, 0b0001, false, false, "----"}),
    [](const auto& info) { return info.param.name; });

// The title board opens the panel and shows pictitle but does not write lblgamename, so the title
// from code 14 (14 - 9 = 5) is still there.
TEST(Trigger, TitleBoardKeepsTheLastMachinesTitle) {
    TitledRig rig;
    rig.put(6, 4, 14);
    rig.put(8, 4, cell::kTitleBoard);
    rig.hold({kLeft, kZ});
    rig.tick();
    ASSERT_EQ(rig.form.lblgamename.text(), "Game 5");
    rig.closePanel();

    rig.hold({kRight, kZ});
    rig.tick();
    EXPECT_EQ(rig.form.panelTimer.interval(), 20);
    EXPECT_TRUE(rig.form.pictitle.visible());
    EXPECT_EQ(rig.form.lblgamename.text(), "Game 5");
    EXPECT_EQ(rig.form.lblchr.text(), "6");
}

TEST(Trigger, ButtonPressedDuringAMoveCountsOnlyAtTheNextRest) {
    TitledRig rig;
    rig.put(5, 4, 11);  // beyond the destination (6, 4)
    rig.hold({kLeft});
    rig.tick();
    rig.hold({kZ});  // not polled while the move runs
    rig.ticks(7);
    EXPECT_TRUE(rig.walking());
    rig.tick();  // at rest: polled, still facing the machine
    EXPECT_EQ(rig.form.walkTimer.interval(), 0);
    EXPECT_EQ(rig.form.lblgamename.text(), "Game 2");
    EXPECT_EQ(rig.form.stepsLeft, 0);
}

// The panel opens on the first tick of a move; the move is frozen and, once the panel has
// handed back, runs its seven remaining steps.
TEST(Trigger, PanelOpenedAsAMoveBeginsFreezesItUntilWalkingResumes) {
    TitledRig rig;
    rig.put(5, 4, 20);
    rig.hold({kLeft, kZ});
    rig.tick();
    ASSERT_EQ(rig.form.walkTimer.interval(), 0);
    // The first step is taken before the panel opens: left is 6000 - 120 = 5880, and the column is
    // already the destination's.
    EXPECT_EQ(rig.form.stepsLeft, 7);
    EXPECT_EQ(rig.hall.figureColumn, 6);
    EXPECT_EQ(rig.form.imgmy.left(), 5880.0f);
    EXPECT_EQ(rig.form.lblxy.text(), "5880:2700:6:4:0,1");

    // The panel's last poll saw X (cancel) and nothing else.
    rig.hold({kX});
    // Polling by hand replaces the stored buttons. Without it button 1 from the first tick would
    // still count, and the next tick would open the panel again, as the test below shows.
    rig.input.poll();
    rig.closePanel();
    rig.release();

    for (int t = 2; t <= 8; ++t) {
        rig.tick();
        EXPECT_TRUE(rig.walking()) << "tick " << t;
    }
    EXPECT_EQ(rig.form.stepsLeft, 0);
    EXPECT_EQ(rig.hall.walkCount, 0);
    EXPECT_EQ(rig.form.imgmy.left(), restLeft(6));
    EXPECT_EQ(rig.pose(), "my4/0");
}

TEST(Trigger, ButtonOneLeftFromThePanelReopensItAtOnce) {
    TitledRig rig;
    rig.put(5, 4, 20);
    rig.hold({kLeft, kZ});
    rig.tick();
    ASSERT_EQ(rig.form.walkTimer.interval(), 0);
    rig.closePanel();  // buttons still holds button 1
    // Set back to Idle so that the Widen checked below can come only from the second opening.
    rig.hall.panelState = PanelState::Idle;
    rig.release();

    rig.tick();
    EXPECT_EQ(rig.form.walkTimer.interval(), 0);
    EXPECT_EQ(rig.hall.panelState, PanelState::Widen);
    // The move took one more step, 7 - 1 = 6, before the panel opened: the trigger is tested on
    // ticks inside a move too, although input is not polled there.
    EXPECT_EQ(rig.form.stepsLeft, 6);
}

}  // namespace
