// The machine panel as a person meets it: on the example hall, walk to a cabinet, open its
// panel, start the game, come back to the panel, close it and walk on; on small halls, the
// title card, a machine without a game, and a launch of the emulator stand-in with the return
// to the hall.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "e2e/harness.h"
#include "form/hall_scene.h"

using namespace e2e;

namespace {

// Where the panel sits on the hall and how it looks, in pixels.
constexpr int kPanelX = 236, kPanelY = 224;  // Left 3540, Top 3360 twips
constexpr int kNavyRows = 227;  // of the 230 rows an unfolded panel shows; then the bottom bevel
constexpr int kProbeX = kPanelX + 6;          // inside the bevel, left of every label
constexpr ui::Rgb kNavy{0, 0, 128};

// The panel's text lines, in panel pixels.
struct Area {
    int x, y, w, h;
};
constexpr Area kTitle{8, 32, 357, 37}, kExecute{8, 168, 357, 17}, kCancel{8, 188, 357, 17};

// Text is drawn smoothed over the navy field, so a line's colour is that of its brightest
// pixels: 255 for yellow ink, 80 for grey, 0 where nothing is written.
int brightest(const Screenshot& s, Area a) {
    int most = 0;
    for (int y = kPanelY + a.y; y < kPanelY + a.y + a.h; ++y)
        for (int x = kPanelX + a.x; x < kPanelX + a.x + a.w; ++x) {
            const ui::Rgb c = s.at(x, y);
            if (c.r == c.g) most = std::max(most, int(c.r));
        }
    return most;
}

int pixelsDiffering(const Screenshot& s, const Screenshot& t, Area a) {
    int n = 0;
    for (int y = kPanelY + a.y; y < kPanelY + a.y + a.h; ++y)
        for (int x = kPanelX + a.x; x < kPanelX + a.x + a.w; ++x) n += !(s.at(x, y) == t.at(x, y));
    return n;
}

// How many rows of the panel show, read down the probe column from the top of the panel.
int panelRowsShown(const Screenshot& s) {
    int rows = 4;  // the bevel's top rows are not navy
    while (rows < kNavyRows && s.at(kProbeX, kPanelY + rows) == kNavy) ++rows;
    return rows;
}

bool isTick(const json& j, const char* timer) { return j["ev"] == "tick" && j["timer"] == timer; }

// The last panel tick among the first `count` records.
json lastPanelTickOf(const std::vector<json>& records, std::size_t count) {
    for (std::size_t i = count; i-- > 0;)
        if (isTick(records[i], "tim2")) return records[i];
    return json();
}

// Screenshots taken while the panel unfolds, each checked against the panel ticks written
// around it: it shows at least the rows of the tick before it (less one tick's, as a tick's
// frame may follow its record) and at most those of the first tick after it. Whether one of
// them caught the panel part-way: a busy machine takes fewer of them, but it has about
// fifteen ticks to do so.
bool caughtUnfolding(Hall& hall) {
    bool caught = false;
    for (;;) {
        const std::size_t before = hall.records().size();
        const json early = lastPanelTickOf(hall.records(), before);
        if (early.is_null() || early["infostate"] != 2) return caught;
        const Screenshot s = hall.screenshot();
        const std::size_t after = hall.records().size();
        json later;
        waitUntil([&] {
            const std::vector<json>& all = hall.records();
            for (std::size_t i = after; i < all.size() && later.is_null(); ++i)
                if (isTick(all[i], "tim2")) later = all[i];
            return !later.is_null();
        });
        if (later.is_null()) {
            ADD_FAILURE() << "no panel tick after the screenshot; last: " << hall.lastRecord();
            return caught;
        }
        const int shown = panelRowsShown(s);
        EXPECT_GE(shown, (early["panel"]["height"].get<int>() - 200) / 15) << early;
        EXPECT_LE(shown, later["panel"]["height"].get<int>() / 15) << later;
        caught = caught || shown < kNavyRows;
    }
}

// Two cells left from the start cell (7, 4), then a turn up to face the third cabinet of the
// example hall's back row: cell (5, 3), code 12, game entry 3 ("alienar", "Alien Arena").
void faceTheThirdCabinet(Hall& hall) {
    hall.waitFor([](const json& j) { return j["ev"] == "start"; });
    hall.waitForTick([](const json& j) { return isTick(j, "tim1"); });
    hall.keyDown("Left");
    hall.waitForTick([](const json& j) { return j["myx"] == 5; });
    hall.keyUp("Left");
    hall.waitForTick([](const json& j) { return j["myx"] == 5 && j["mystep"] == 0; });
    hall.keyDown("Up");
    hall.waitForTick([](const json& j) { return j["mydir"] == 8 && j["lblchr"] == "12"; });
    hall.keyUp("Up");
    hall.waitForTick([](const json& j) { return isTick(j, "tim1") && j["poll"].is_array() && j["poll"][1] == 0; });
}

// The emulator stand-in: records its arguments and working directory, then runs until the
// test lets it end, so the test can look at the front end while it waits.
void writeHeldEmulator(const std::string& dir) {
    kit::writeFile(dir + "/mame32p.exe",
                   "#!/bin/sh\n"
                   "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > args.txt\n"
                   "pwd -P > cwd.txt\n"
                   "while [ ! -e release ]; do sleep 0.02; done\n"
                   "exit 0\n",
                   0755);
}

struct PanelStep {
    int panelState, width, height;
    bool operator==(const PanelStep&) const = default;
};

std::ostream& operator<<(std::ostream& os, const PanelStep& s) {
    return os << "{" << s.panelState << ", " << s.width << ", " << s.height << "}";
}

}  // namespace

TEST(Panel, OpenLaunchWaitCloseAndWalkOnAtTheExampleHall) {
    HallFiles files = HallFiles::example();
    files.recordingEmulator = false;
    Hall hall(files);
    writeHeldEmulator(hall.dir());
    ASSERT_NE(hall.window(), 0u) << hall.stderrText();
    faceTheThirdCabinet(hall);
    const Screenshot before = hall.screenshot();
    ASSERT_NE(before.at(kProbeX, kPanelY + 100), kNavy) << "the hall itself is not panel-coloured there";

    // Z opens the panel; it is let go at once, so the panel waits for a new press.
    hall.keyDown("z");
    const json opened = hall.waitForTick([](const json& j) { return isTick(j, "tim2"); });
    hall.keyUp("z");
    EXPECT_EQ(opened["lblgamename"], "Alien Arena");
    EXPECT_EQ(opened["pictitle"], false);

    // Half-way up: each screenshot shows as many rows as the ticks around it allow.
    hall.waitForTick([](const json& j) { return isTick(j, "tim2") && j["infostate"] == 2; });
    EXPECT_TRUE(caughtUnfolding(hall)) << "no screenshot caught the panel part-way";

    hall.waitForTick([](const json& j) { return isTick(j, "tim2") && j["infostate"] == 4; });
    hall.waitForRest();  // offering, the panel rests: drawn by now
    const Screenshot offered = hall.screenshot();
    EXPECT_EQ(panelRowsShown(offered), kNavyRows) << "navy down to the bottom bevel";
    EXPECT_EQ(brightest(offered, kTitle), 255) << "the game title, in yellow";
    EXPECT_EQ(brightest(offered, kExecute), 255);
    EXPECT_EQ(brightest(offered, kCancel), 255);

    // Z again starts the game, and the front end waits for it: no tick, no redraw (the
    // timeline below shows no tick between the decision to launch and the launch record).
    hall.keyDown("z");
    const bool gameStarted = waitUntil([&] { return !hall.readFile("cwd.txt").empty(); });
    hall.keyUp("z");
    ASSERT_TRUE(gameStarted) << "the game did not start; stderr: " << hall.stderrText();
    ASSERT_EQ(hall.readFile("args.txt"), "alienar\n");
    EXPECT_EQ(hall.records().back()["infostate"], 10);
    EXPECT_EQ(hall.records().back()["tim2"], 20);
    EXPECT_TRUE(hall.running());

    std::ofstream(hall.dir() + "/release");
    const json launch = hall.waitFor([](const json& j) { return j["ev"] == "launch"; });
    EXPECT_EQ(launch["file"], "./mame32p.exe");
    EXPECT_EQ(launch["params"], "alienar");
    EXPECT_EQ(launch["args"], json::array({"alienar"}));
    EXPECT_EQ(launch["started"], true);
    EXPECT_EQ(launch["exit"], 0);
    EXPECT_EQ(launch["signal"], nullptr);
    EXPECT_EQ(launch["error"], nullptr);
    EXPECT_EQ(hall.readFile("cwd.txt"), hall.dir() + "\n");

    // Back from the game: only closing is offered.
    const json back = hall.waitForTick([](const json& j) {
        return isTick(j, "tim2") && j["infostate"] == 30 && j["poll"].is_array();
    });
    EXPECT_EQ(back["exec_rgb"], json::array({80, 80, 80}));
    EXPECT_EQ(back["cancel"], "Close is JOY2 button or [X] button.");
    hall.waitForRest();  // drawn by now
    const Screenshot afterGame = hall.screenshot();
    EXPECT_EQ(brightest(afterGame, kExecute), 80) << "greyed";
    EXPECT_EQ(pixelsDiffering(afterGame, offered, kTitle), 0);
    EXPECT_EQ(brightest(afterGame, kCancel), 255);
    EXPECT_GT(pixelsDiffering(afterGame, offered, kCancel), 100) << "another text";

    hall.keyDown("x");
    hall.waitForTick([](const json& j) { return j["infostate"] == 51; });
    hall.keyUp("x");
    const json closed = hall.waitForTick([](const json& j) { return j["infostate"] == 53 && j["panel"]["visible"] == false; });
    EXPECT_EQ(closed["panel"]["visible"], false);
    EXPECT_EQ(closed["exec_rgb"], json::array({255, 255, 0}));
    EXPECT_EQ(closed["cancel"], "Cancellation is JOY2 button or [X] button.");
    EXPECT_EQ(closed["tim1"], 40);
    EXPECT_EQ(closed["tim2"], 0);

    // Walking resumes: one cell to the right.
    hall.waitForTick([](const json& j) { return isTick(j, "tim1"); });
    hall.keyDown("Right");
    hall.waitForTick([](const json& j) { return j["myx"] == 6; });
    hall.keyUp("Right");
    hall.waitForTick([](const json& j) { return j["myx"] == 6 && j["mystep"] == 0; });
    const Screenshot walking = hall.screenshot();
    EXPECT_EQ(walking.at(kProbeX, kPanelY + 100), before.at(kProbeX, kPanelY + 100)) << "panel gone";

    // The whole panel timeline, with the waiting states' repeats run together.
    std::vector<PanelStep> timeline;
    std::vector<std::string> order;
    for (const json& j : hall.records()) {
        if (j["ev"] == "launch") order.push_back("launch");
        if (!isTick(j, "tim2")) continue;
        const PanelStep s{j["infostate"], j["panel"]["width"], j["panel"]["height"]};
        const bool waiting = s.panelState == 4 || s.panelState == 30;
        if (waiting && !timeline.empty() && timeline.back() == s) continue;
        timeline.push_back(s);
        order.push_back("tick " + std::to_string(s.panelState));
    }
    std::vector<PanelStep> expected;
    for (int w = 800; w <= 4800; w += 800) expected.push_back({1, w, 60});
    expected.push_back({2, 5600, 60});
    for (int h = 260; h <= 3260; h += 200) expected.push_back({2, 5600, h});
    expected.push_back({3, 5600, 3460});
    expected.push_back({4, 5600, 3460});
    expected.push_back({10, 5600, 3460});
    expected.push_back({30, 5600, 3460});
    expected.push_back({51, 5600, 3460});  // the tick that saw X
    for (int h = 3260; h >= 260; h -= 200) expected.push_back({51, 5600, h});
    expected.push_back({52, 5600, 60});
    for (int w = 4800; w >= 800; w -= 800) expected.push_back({52, w, 60});
    expected.push_back({53, 0, 60});
    expected.push_back({53, 0, 60});  // the last panel tick: hidden, hands back
    EXPECT_EQ(timeline, expected);

    // The game ran inside the tick that followed the decision to launch.
    const auto launchAt = std::find(order.begin(), order.end(), "launch");
    ASSERT_NE(launchAt, order.end());
    ASSERT_NE(launchAt, order.begin());
    EXPECT_EQ(*(launchAt - 1), "tick 10");
    EXPECT_EQ(*(launchAt + 1), "tick 30");
}

TEST(Panel, AMissingEmulatorIsReportedAndThePanelGoesOnAsAfterAGame) {
    HallFiles files = HallFiles::example();
    files.recordingEmulator = false;  // no mame32p.exe in the folder
    Hall hall(files);
    ASSERT_NE(hall.window(), 0u) << hall.stderrText();
    faceTheThirdCabinet(hall);

    hall.keyDown("z");  // held: the panel launches at its first poll
    const unsigned long box = findWindowByTitle("KELDORA", 10s);
    hall.keyUp("z");
    ASSERT_NE(box, 0u) << "no error box; stderr: " << hall.stderrText();
    EXPECT_NE(hall.stderrText().find("./mame32p.exe: No such file or directory"), std::string::npos)
        << hall.stderrText();
    // The program's own error window, centred over the hall, shows the message.
    EXPECT_TRUE(waitForText(box, "cannot start ./mame32p.exe"));
    const WindowGeometry g = geometryOf(box), h = hall.geometry();
    EXPECT_EQ(g.x, h.x + (h.width - g.width) / 2);
    EXPECT_EQ(g.y, h.y + (h.height - g.height) / 2);
    pressKey(box, "Return");

    const json launch = hall.waitFor([](const json& j) { return j["ev"] == "launch"; });
    EXPECT_EQ(launch["started"], false);
    EXPECT_EQ(launch["exit"], nullptr);
    EXPECT_EQ(launch["error"], "No such file or directory");
    EXPECT_EQ(launch["args"], json::array({"alienar"}));
    const json back = hall.waitForTick([](const json& j) {
        return isTick(j, "tim2") && j["infostate"] == 30 && j["poll"].is_array();
    });
    EXPECT_EQ(back["exec_rgb"], json::array({80, 80, 80}));
    EXPECT_EQ(back["cancel"], "Close is JOY2 button or [X] button.");
    EXPECT_TRUE(hall.running());
}

TEST(Panel, ATerminationSignalWhileTheErrorWindowIsUpEndsTheProgramCleanly) {
    HallFiles files = HallFiles::example();
    files.recordingEmulator = false;
    Hall hall(files);
    ASSERT_NE(hall.window(), 0u) << hall.stderrText();
    faceTheThirdCabinet(hall);
    hall.keyDown("z");
    const unsigned long box = findWindowByTitle("KELDORA", 10s);
    hall.keyUp("z");
    ASSERT_NE(box, 0u) << "no error box; stderr: " << hall.stderrText();
    ASSERT_TRUE(waitForText(box, "OK"));
    kill(hall.pid(), SIGHUP);
    EXPECT_EQ(hall.waitExit(), 0);
    EXPECT_EQ(hall.records().back(), (json{{"ev", "end"}, {"by", "signal"}}));
}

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

TEST(Panel, TheTitleBoardUnfoldsTheTitleCardAndZStartsNothing) {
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

TEST(Panel, AMachineWithoutAGameDimsTheExecuteLineIgnoresZAndClosesWithX) {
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

// A hall folder named relatively to where keldora was started: the game still starts as
// ./mame32p.exe in the hall folder.
TEST(Panel, AGameStartsInTheHallFolderGivenRelatively) {
    HallFiles files = filesFor(panelHall());
    files.workingDirectory = "/";
    files.arguments = {"-C", ".@HALL@"};  // ./tmp/…: relative to /
    Hall hall(files);
    started(hall);
    openPanel(hall, "Left", "10");
    hall.waitForTick([](const json& j) { return inState(j, 4); });
    json launch;
    {
        HeldKey z(hall, "z");
        launch = hall.waitFor([](const json& j) { return j["ev"] == "launch"; });
    }
    EXPECT_EQ(launch["file"], "./mame32p.exe");
    EXPECT_EQ(launch["params"], "gridlee");
    EXPECT_EQ(launch["started"], true);
    EXPECT_EQ(launch["exit"], 0);
    EXPECT_EQ(hall.readFile("args.txt"), "gridlee\n");
    std::string cwd = hall.readFile("cwd.txt");
    ASSERT_FALSE(cwd.empty());
    cwd.pop_back();  // the line feed
    EXPECT_TRUE(std::filesystem::equivalent(cwd, hall.dir())) << cwd;
}

TEST(Panel, ZLaunchesTheGameWaitsForItAndXFoldsThePanelAndWalkingResumes) {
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
