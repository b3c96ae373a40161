// The info panel in the real program: the title card, a machine without a game, and a launch
// of the emulator stand-in with the return to the hall.
#include <gtest/gtest.h>

#include "e2e/harness.h"
#include "e2e/suite_support.h"
#include "form/main_window.h"

using namespace e2e;
using namespace suite;

namespace {

const json kYellow = {255, 255, 0};
const json kGrey = {80, 80, 80};
constexpr const char* kCancelText = panel_lines::kCancel;
constexpr const char* kCloseText = panel_lines::kClose;

// A hall with the title board above the start cell and two machines beside it: machine 1
// (code 10) on the left, machine 2 (code 11) on the right.
std::string panelHall() {
    return hallMap({"===============", "===============", "===============",
                    "=======!=======",    // (7, 3) title board
                    "======#=%======"});  // (6, 4) machine 1, (8, 4) machine 2
}

bool inState(const json& tick, int state) { return tick["infostate"] == state; }

// Turns the figure toward an obstacle with `key`, then opens the panel with Z, letting go
// of Z before the panel's first poll. Returns the opening tick.
json openPanel(Hall& hall, const std::string& key, const std::string& facing) {
    holdUntil(hall, key, [&](const json& j) { return j["lblchr"] == facing; });
    return holdUntil(hall, "z", [](const json& j) { return inState(j, 1); });
}

// Holds X until folding begins, then waits for the walk tick to run again.
json closePanel(Hall& hall) {
    holdUntil(hall, "x", [](const json& j) { return inState(j, 51); });
    return hall.waitForTick([](const json& j) { return j["timer"] == "tim1"; });
}

int count(const std::vector<json>& records, const char* ev) {
    int n = 0;
    for (const json& r : records) n += r["ev"] == ev;
    return n;
}

TEST(SuitePanel, TheTitleBoardUnfoldsTheTitleCardAndZStartsNothing) {
    Hall hall(filesFor(panelHall()));
    started(hall);
    const json opening = openPanel(hall, "Up", "6");
    EXPECT_EQ(opening["pictitle"], true);
    EXPECT_EQ(opening["lblgamename"], "----");  // no machine's panel has been opened yet
    EXPECT_EQ(opening["panel"], (json{{"visible", true}, {"width", 0}, {"height", 60}}));

    const json waiting = hall.waitForTick([](const json& j) { return inState(j, 4); });
    EXPECT_EQ(waiting["panel"], (json{{"visible", true}, {"width", 5600}, {"height", 3460}}));
    EXPECT_EQ(waiting["pictitle"], true);

    // The panel is 373 × 230 pixels at (236, 224); the card lies in it at (240, 228), 361 ×
    // 217 pixels: navy, the name in yellow capitals, a yellow rule across its whole width
    // at row 168 with an olive one under it, and the white pad in its lower-left corner.
    const Screenshot s = hall.screenshot();
    ASSERT_EQ(s.width, 800);
    const int x0 = 240, y0 = 228;
    EXPECT_EQ(s.at(x0 + 2, y0 + 2), (ui::Rgb{0, 0, 128}));
    EXPECT_EQ(s.at(x0 + 360, y0 + 216), (ui::Rgb{0, 0, 128}));
    for (int x : {0, 180, 360}) {
        EXPECT_EQ(s.at(x0 + x, y0 + 168), (ui::Rgb{255, 255, 0})) << x;
        EXPECT_EQ(s.at(x0 + x, y0 + 169), (ui::Rgb{128, 128, 0})) << x;
    }
    int yellowInName = 0, whiteInPad = 0;
    for (int y = 23; y <= 55; ++y)
        for (int x = 15; x <= 354; ++x) yellowInName += s.at(x0 + x, y0 + y) == ui::Rgb{255, 255, 0};
    for (int y = 175; y <= 197; ++y)
        for (int x = 4; x <= 33; ++x) whiteInPad += s.at(x0 + x, y0 + y) == ui::Rgb{255, 255, 255};
    EXPECT_GT(yellowInName, 1000);
    EXPECT_GT(whiteInPad, 300);
    if (::testing::Test::HasFailure()) s.save(hall.dir() + "/title-card.ppm");

    // Z on the title card runs the launch step, which starts nothing for the title board.
    holdUntil(hall, "z", [](const json& j) { return inState(j, 30); });
    const json after = hall.waitForTick([](const json& j) { return inState(j, 30); });
    EXPECT_EQ(after["cancel"], kCloseText);
    closePanel(hall);
    EXPECT_EQ(count(hall.records(), "launch"), 0);
    EXPECT_EQ(hall.readFile("args.txt"), "");
}

TEST(SuitePanel, AMachineWithoutAGameDimsTheExecuteLineIgnoresZAndClosesWithX) {
    Hall hall(filesFor(panelHall()));  // the list names machine 1 only
    started(hall);
    const json opening = openPanel(hall, "Right", "11");
    EXPECT_EQ(opening["lblgamename"], "Machine trouble");
    EXPECT_EQ(opening["pictitle"], false);

    const json waiting = hall.waitForTick([](const json& j) { return inState(j, 5); });
    EXPECT_EQ(waiting["exec_rgb"], kGrey);
    EXPECT_EQ(waiting["cancel"], kCancelText);

    {
        // Z held through several polls: the panel stays where it is.
        HeldKey z(hall, "z");
        for (int polls = 0; polls < 3; ++polls) {
            const json t = hall.waitForTick([](const json& j) { return j["poll"].is_array() && j["poll"][2] == 1; });
            EXPECT_TRUE(inState(t, 5)) << t;
        }
    }
    const json back = closePanel(hall);
    EXPECT_EQ(back["panel"]["visible"], false);
    EXPECT_EQ(back["exec_rgb"], kYellow);
    EXPECT_EQ(count(hall.records(), "launch"), 0);
    EXPECT_EQ(hall.readFile("args.txt"), "");
}

TEST(SuitePanel, ZLaunchesTheGameWaitsForItAndXFoldsThePanelAndWalkingResumes) {
    Hall hall(filesFor(panelHall()));
    started(hall);
    const json opening = openPanel(hall, "Left", "10");
    EXPECT_EQ(opening["lblgamename"], "Gridlee");
    const json offer = hall.waitForTick([](const json& j) { return inState(j, 4); });
    EXPECT_EQ(offer["exec_rgb"], kYellow);

    json launch;
    {
        HeldKey z(hall, "z");
        launch = hall.waitFor([](const json& j) { return j["ev"] == "launch"; });
    }
    EXPECT_EQ(launch["file"], "./mame32p.exe");
    EXPECT_EQ(launch["params"], "gridlee");
    EXPECT_EQ(launch["args"], (json{"gridlee"}));
    EXPECT_EQ(launch["started"], true);
    EXPECT_EQ(launch["exit"], 0);
    EXPECT_EQ(hall.readFile("args.txt"), "gridlee\n");

    // The launch step's own tick ends in state 30; the next panel tick shows that the game
    // is over and that only closing is offered.
    const json launchTick = hall.waitForTick([](const json&) { return true; });
    EXPECT_EQ(launchTick["timer"], "tim2");
    EXPECT_EQ(launchTick["infostate"], 30);
    EXPECT_EQ(launchTick["tim2"], 20);
    const json afterGame = hall.waitForTick([](const json&) { return true; });
    EXPECT_EQ(afterGame["infostate"], 30);
    EXPECT_EQ(afterGame["exec_rgb"], kGrey);
    EXPECT_EQ(afterGame["cancel"], kCloseText);

    const json back = closePanel(hall);
    EXPECT_EQ(back["panel"]["visible"], false);
    EXPECT_EQ(back["panel"]["height"], 60);
    EXPECT_EQ(back["exec_rgb"], kYellow);
    EXPECT_EQ(back["cancel"], kCancelText);
    EXPECT_EQ(count(hall.records(), "launch"), 1);

    // Walking goes on from where the figure sat.
    holdUntil(hall, "Down", [](const json& j) { return j["myy"] == 5; });
    hall.waitForTick([](const json& j) { return atRest(j, 7, 5); });
}

}  // namespace
