#include "panel/panel_tick.h"

#include <vector>

#include "panel_fixture.h"

namespace paneltest {
namespace {

struct Step {
    int panelState;  // as the trace writes it
    float width, height;
    bool operator==(const Step&) const = default;
};

void PrintTo(const Step& s, std::ostream* os) {
    *os << "{state " << s.panelState << ", " << s.width << " x " << s.height << "}";
}

class PanelTick : public PanelTest {
protected:
    Step now() const { return {stateNumber(hall.panelState), form.picinfo.width(), form.picinfo.height()}; }

    std::vector<Step> run(int n) {
        std::vector<Step> steps;
        for (int i = 0; i < n; ++i) {
            tick();
            steps.push_back(now());
        }
        return steps;
    }
};

// The panel opens as a 0 x 60 strip and must stop exactly where it shows its full frame:
// 5600 is the first width within the 60-twip strip of the layout width 5625, 3460 the first
// height within it of the layout height 3465.
TEST_F(PanelTick, UnfoldsSevenTicksWideSeventeenTicksHighThenOneTickChecksTheTitle) {
    openForMachine(12, "Galaxy Wars");
    const std::vector<Step> expected = {
        {1, 800, 60},   {1, 1600, 60},  {1, 2400, 60},  {1, 3200, 60},  {1, 4000, 60},
        {1, 4800, 60},  {2, 5600, 60},  {2, 5600, 260}, {2, 5600, 460}, {2, 5600, 660},
        {2, 5600, 860}, {2, 5600, 1060}, {2, 5600, 1260}, {2, 5600, 1460}, {2, 5600, 1660},
        {2, 5600, 1860}, {2, 5600, 2060}, {2, 5600, 2260}, {2, 5600, 2460}, {2, 5600, 2660},
        {2, 5600, 2860}, {2, 5600, 3060}, {2, 5600, 3260}, {3, 5600, 3460}, {4, 5600, 3460},
    };
    EXPECT_EQ(run(25), expected);
    EXPECT_EQ(input.count(), 0u) << "nothing is polled while the panel unfolds";

    tick();
    EXPECT_EQ(input.count(), 1u) << "the first poll is on the 26th tick";
    EXPECT_EQ(hall.panelState, PanelState::Offer);
    EXPECT_TRUE(form.picinfo.visible());
    EXPECT_EQ(form.panelTimer.interval(), 20);
    EXPECT_EQ(form.walkTimer.interval(), 0);
}

TEST_F(PanelTick, FoldsHeightThenWidthAndHandsBackToTheWalkTick) {
    openForMachine(12, "Galaxy Wars");
    ticks(25);
    hold({vk::kX});
    tick();
    ASSERT_EQ(hall.panelState, PanelState::Lower);
    hold({});

    const std::vector<Step> expected = {
        {51, 5600, 3260}, {51, 5600, 3060}, {51, 5600, 2860}, {51, 5600, 2660}, {51, 5600, 2460},
        {51, 5600, 2260}, {51, 5600, 2060}, {51, 5600, 1860}, {51, 5600, 1660}, {51, 5600, 1460},
        {51, 5600, 1260}, {51, 5600, 1060}, {51, 5600, 860},  {51, 5600, 660},  {51, 5600, 460},
        {51, 5600, 260},  {52, 5600, 60},   {52, 4800, 60},   {52, 4000, 60},   {52, 3200, 60},
        {52, 2400, 60},   {52, 1600, 60},   {52, 800, 60},    {53, 0, 60},
    };
    EXPECT_EQ(run(24), expected);
    EXPECT_TRUE(form.picinfo.visible()) << "hidden only by the last tick";

    const std::uint64_t walkTimerStarts = form.walkTimer.generation();
    tick();
    EXPECT_FALSE(form.picinfo.visible());
    EXPECT_EQ(form.panelTimer.interval(), 0);
    EXPECT_EQ(form.walkTimer.interval(), 40);
    EXPECT_EQ(form.walkTimer.generation(), walkTimerStarts + 1);
    EXPECT_EQ(hall.panelState, PanelState::Close);
    EXPECT_EQ(form.lblPLAYDISP[0].color(), kYellow);
    EXPECT_EQ(form.lblPLAYDISP[1].text(), kCancelText);
    EXPECT_EQ(launcher.calls.size(), 0u);
}

// The fold must land on the 60-twip strip even when the height is not a whole number of
// steps above it, and a width that is not a whole number of steps must stop at 0.
TEST_F(PanelTick, FoldingNeverGoesBelowTheStripOrBelowZeroWidth) {
    openForMachine(12, "Galaxy Wars");
    form.picinfo.setWidth(1000);
    form.picinfo.setHeight(350);
    hall.panelState = PanelState::Lower;
    EXPECT_EQ(run(4), (std::vector<Step>{{51, 1000, 150}, {52, 1000, 60}, {52, 200, 60}, {53, 0, 60}}));
}

struct WaitCase {
    const char* title;
    std::set<int> held;          // held from the 26th tick on
    PanelState stateAfterPoll;
    ui::Rgb executeColor;        // as the title check left it
    std::size_t launches;        // after the panel has had time to close again
};

class PanelWaits : public PanelTick, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(PanelWaits, ButtonsDecideAfterTheTitleCheck) {
    const WaitCase& c = GetParam();
    hall.games[3] = {"galwars", c.title};
    openForMachine(12, c.title);
    ticks(25);
    EXPECT_EQ(form.lblPLAYDISP[0].color(), c.executeColor);

    hold(c.held);
    tick();
    EXPECT_EQ(hall.panelState, c.stateAfterPoll);
    ticks(60);
    EXPECT_EQ(launcher.calls.size(), c.launches);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PanelWaits,
    ::testing::Values(
        WaitCase{"Galaxy Wars", {}, PanelState::Offer, kYellow, 0},
        WaitCase{"Galaxy Wars", {vk::kZ}, PanelState::Launch, kYellow, 1},
        WaitCase{"Galaxy Wars", {vk::kX}, PanelState::Lower, kYellow, 0},
        WaitCase{"Galaxy Wars", {vk::kZ, vk::kX}, PanelState::Launch, kYellow, 1},  // button 1 wins
        WaitCase{"Galaxy Wars", {vk::kC, vk::kV}, PanelState::Offer, kYellow, 0},
        WaitCase{kNoGameTitle, {vk::kZ}, PanelState::NoGame, kGrey, 0},
        WaitCase{kNoGameTitle, {vk::kX}, PanelState::Lower, kGrey, 0},
        WaitCase{kNoGameTitle, {vk::kZ, vk::kX}, PanelState::Lower, kGrey, 0},
        WaitCase{"machine trouble", {vk::kZ}, PanelState::Launch, kYellow, 1},  // the test is case-sensitive
        WaitCase{"Machine trouble ", {vk::kZ}, PanelState::Launch, kYellow, 1}));

TEST_F(PanelTick, Button1HeldFromTheOpeningPressLaunchesWithoutANewPress) {
    openForMachine(12, "Galaxy Wars");
    hold({vk::kZ});
    ticks(25);
    EXPECT_EQ(hall.panelState, PanelState::Offer);
    tick();  // the first poll sees the button still held
    EXPECT_EQ(hall.panelState, PanelState::Launch);
    EXPECT_EQ(launcher.calls.size(), 0u);
    tick();
    EXPECT_EQ(launcher.calls.size(), 1u);
    EXPECT_EQ(hall.panelState, PanelState::AfterGame);
}

TEST_F(PanelTick, FacingCode12LaunchesEntry3AndWaitsWithThePanelTickStopped) {
    hall.games[3] = {"galwars", "Galaxy Wars"};
    hall.games[4] = {"wrong", "Wrong"};
    openForMachine(12, "Galaxy Wars");
    ticks(25);
    hold({vk::kZ});
    tick();
    const std::uint64_t panelTimerStarts = form.panelTimer.generation();
    tick();

    ASSERT_EQ(launcher.calls.size(), 1u);
    EXPECT_EQ(launcher.calls[0].file, "./mame32p.exe");
    EXPECT_EQ(launcher.calls[0].params, "galwars");
    EXPECT_EQ(launcher.calls[0].directory, "");
    EXPECT_EQ(launcher.calls[0].panelTimerInterval, 0) << "no panel tick is due during the game";
    EXPECT_EQ(form.panelTimer.interval(), 20);
    EXPECT_EQ(form.panelTimer.generation(), panelTimerStarts + 2) << "stopped, then started afresh";
    EXPECT_EQ(hall.panelState, PanelState::AfterGame);
    // The lines change on the next tick, not in the tick that launched.
    EXPECT_EQ(form.lblPLAYDISP[0].color(), kYellow);
    EXPECT_EQ(form.lblPLAYDISP[1].text(), kCancelText);
}

TEST_F(PanelTick, AfterAGameOnlyButton2WorksAndClosingRestoresTheLines) {
    openForMachine(12, "Galaxy Wars");
    ticks(25);
    hold({vk::kZ});
    ticks(2);
    ASSERT_EQ(launcher.calls.size(), 1u);

    ticks(10);  // button 1 still held
    EXPECT_EQ(hall.panelState, PanelState::AfterGame);
    EXPECT_EQ(launcher.calls.size(), 1u) << "one opening, one launch";
    EXPECT_EQ(form.lblPLAYDISP[0].color(), kGrey);
    EXPECT_EQ(form.lblPLAYDISP[1].text(), kCloseText);
    EXPECT_EQ(form.lblPLAYDISP[0].text(), "Execution is JOY1 button or [Z] button.");

    hold({vk::kX});
    tick();
    EXPECT_EQ(hall.panelState, PanelState::Lower);
    hold({});
    ticks(25);
    EXPECT_EQ(hall.panelState, PanelState::Close);
    EXPECT_FALSE(form.picinfo.visible());
    EXPECT_EQ(form.walkTimer.interval(), 40);
    EXPECT_EQ(form.lblPLAYDISP[0].color(), kYellow);
    EXPECT_EQ(form.lblPLAYDISP[1].text(), kCancelText);
}

TEST_F(PanelTick, Button2HeldAsTheGameEndsStartsFoldingOnTheFirstTickAfter) {
    openForMachine(12, "Galaxy Wars");
    ticks(25);
    hold({vk::kZ});
    tick();
    launcher.whileRunning = [this] { hold({vk::kX}); };
    tick();
    ASSERT_EQ(hall.panelState, PanelState::AfterGame);

    tick();
    EXPECT_EQ(hall.panelState, PanelState::Lower);
    EXPECT_EQ(form.lblPLAYDISP[0].color(), kGrey);
    EXPECT_EQ(form.lblPLAYDISP[1].text(), kCloseText);
    EXPECT_EQ(form.picinfo.height(), 3460) << "folding starts on the next tick";
}

TEST_F(PanelTick, AStartThatFailedGoesOnExactlyAsAfterAGame) {
    launcher.result = LaunchResult{};
    launcher.result.error = "No such file or directory";
    openForMachine(12, "Galaxy Wars");
    ticks(25);
    hold({vk::kZ});
    ticks(3);
    EXPECT_EQ(launcher.calls.size(), 1u);
    EXPECT_EQ(hall.panelState, PanelState::AfterGame);
    EXPECT_EQ(form.lblPLAYDISP[0].color(), kGrey);
    EXPECT_EQ(form.lblPLAYDISP[1].text(), kCloseText);
}

TEST_F(PanelTick, TheTitleBoardPassesThroughTheLaunchStepWithoutStartingAnything) {
    openForTitleBoard();  // the title label still shows its design text
    ticks(25);
    EXPECT_EQ(hall.panelState, PanelState::Offer);
    hold({vk::kZ});
    tick();
    EXPECT_EQ(hall.panelState, PanelState::Launch);
    tick();
    EXPECT_EQ(hall.panelState, PanelState::AfterGame);
    EXPECT_EQ(form.panelTimer.interval(), 20);
    ticks(5);
    EXPECT_EQ(hall.panelState, PanelState::AfterGame);
    EXPECT_EQ(form.lblPLAYDISP[1].text(), kCloseText);

    hold({vk::kX});
    ticks(26);
    EXPECT_EQ(hall.panelState, PanelState::Close);
    EXPECT_EQ(launcher.calls.size(), 0u);
    EXPECT_TRUE(form.pictitle.visible()) << "the title card goes with the panel, not by itself";
    EXPECT_EQ(form.lblgamename.text(), "----");
}

TEST_F(PanelTick, TheTitleBoardAfterAMachineWithoutAGameOffersNothing) {
    info_panel::showGameTitle(form, hall, GameEntry{});  // a machine without a game was opened before
    openForTitleBoard();
    ticks(25);
    EXPECT_EQ(hall.panelState, PanelState::NoGame);
    hold({vk::kZ});
    ticks(10);
    EXPECT_EQ(hall.panelState, PanelState::NoGame);
    EXPECT_EQ(launcher.calls.size(), 0u);
}

struct Snapshot {
    PanelState panelState;
    bool visible;
    float width, height;
    ui::Rgb executeColor;
    std::string cancelText;
    int walkTimer, panelTimer;
    std::uint64_t walkTimerStarts, panelTimerStarts, polls;
    bool damaged;
    std::size_t launches;
    bool operator==(const Snapshot&) const = default;
};

class PanelIdle : public PanelTick, public ::testing::WithParamInterface<std::int16_t> {
protected:
    Snapshot snapshot() const {
        return {hall.panelState, form.picinfo.visible(), form.picinfo.width(), form.picinfo.height(),
                form.lblPLAYDISP[0].color(), form.lblPLAYDISP[1].text(), form.walkTimer.interval(),
                form.panelTimer.interval(), form.walkTimer.generation(), form.panelTimer.generation(),
                input.count(), form.damage.pending(), launcher.calls.size()};
    }
};

TEST_P(PanelIdle, AStateOutsideTheTableChangesNothing) {
    openForMachine(12, "Galaxy Wars");
    ticks(10);
    hold({vk::kZ, vk::kX});
    hall.panelState = PanelState(GetParam());
    form.damage.clear();
    const Snapshot before = snapshot();
    ticks(3);
    EXPECT_TRUE(snapshot() == before);
}

INSTANTIATE_TEST_SUITE_P(Table, PanelIdle,
                         ::testing::Values<std::int16_t>(0, -1, 6, 9, 11, 29, 31, 50, 54, 100,
                                                         INT16_MAX, INT16_MIN));

}  // namespace
}  // namespace paneltest
