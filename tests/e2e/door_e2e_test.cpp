// A door walked through with real key presses and back: the trace records each hall entered,
// the window shows the other hall's door where the trace puts it, and the run replays.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "art/art.h"
#include "art/door.h"
#include "e2e/harness.h"

using namespace e2e;

namespace {

// Whether the screenshot shows the door with `label` in the cell above the start cell, where the
// figure standing on the start cell (facing down, at rest) does not hide it.
bool showsDoorAboveTheFigure(const Screenshot& shot, const std::string& label) {
    const ui::Picture door = art::door(label);
    const ui::Picture figure = art::pose(2, 0);
    const int x = 7 * 64 - 48, y = 3 * 64, figureTop = (4 * 960 - 1140) / 15;
    int shown = 0, differing = 0;
    for (int py = 0; py < door.height(); ++py)
        for (int px = 0; px < door.width(); ++px) {
            const int fy = y + py - figureTop;
            if (fy >= 0 && fy < figure.height() && !figure.transparent(px, fy)) continue;
            ++shown;
            differing += shot.at(x + px, y + py) != door.rgb(px, py);
        }
    EXPECT_GT(shown, 64 * 32) << "the figure hides most of the door";
    return differing == 0;
}

// Turns the figure up to the door above the start cell and presses Z: the hall record.
json throughTheDoorAbove(Hall& hall) {
    hall.keyDown("Up");
    hall.waitForTick([](const json& j) { return j["poll"].is_array() && j["poll"][1] == -1; });
    hall.keyUp("Up");
    hall.keyDown("z");
    const json entered = hall.waitFor([](const json& j) { return j["ev"] == "hall"; });
    hall.keyUp("z");
    hall.waitForTick([](const json& j) { return j["poll"].is_array() && j["poll"][2] == 0; });
    return entered;
}

TEST(DoorsByKeys, ZInFrontOfADoorShowsTheHallBehindItAndBack) {
    HallFiles files;
    files.map = "";
    files.gameList = "[GAME],gridlee,Gridlee,[END]\r\n";
    files.prepare = [](const kit::ScratchDir& dir) {
        dir.write("KELDORA.DOR", "7 3 next A-C\n");
        std::filesystem::create_directory(dir.file("next"));
        dir.write("next/KELDORA.MAP", "");
        dir.write("next/KELDORA.dat", "[GAME],robby,Robby Roto,[END]\r\n");
        dir.write("next/KELDORA.DOR", "7 3 .. Hub\n");
    };
    Hall hall(files);
    ASSERT_NE(hall.window(), 0u) << hall.stderrText();
    const json start = hall.waitFor([](const json& j) { return j["ev"] == "start"; });
    EXPECT_EQ(start["doors"], json::parse(R"([[7, 3, "next", "A-C"]])"));
    hall.waitForTick([](const json&) { return true; });
    EXPECT_TRUE(showsDoorAboveTheFigure(hall.screenshot(), "A-C"));

    const json there = throughTheDoorAbove(hall);
    const std::string hub = std::filesystem::canonical(hall.dir()).string();
    EXPECT_EQ(there["folder"], hub + "/next");
    EXPECT_EQ(there["gamelist"][1], json::parse(R"(["robby", "Robby Roto"])"));
    EXPECT_EQ(there["doors"], json::parse(R"([[7, 3, "..", "Hub"]])"));
    EXPECT_EQ((json{there["myx"], there["myy"], there["mydir"]}), json::parse("[7, 4, 2]"));
    const Screenshot inNext = hall.screenshot();
    EXPECT_TRUE(showsDoorAboveTheFigure(inNext, "Hub"));
    EXPECT_FALSE(showsDoorAboveTheFigure(inNext, "A-C"));
    if (::testing::Test::HasFailure()) inNext.save(hall.dir() + "/next.ppm");

    const json back = throughTheDoorAbove(hall);
    EXPECT_EQ(back["folder"], hub);
    EXPECT_EQ(back["gamelist"][1], json::parse(R"(["gridlee", "Gridlee"])"));
    EXPECT_EQ((json{back["myx"], back["myy"], back["mydir"]}), json::parse("[7, 4, 2]"));
    EXPECT_TRUE(showsDoorAboveTheFigure(hall.screenshot(), "A-C"));
}

TEST(DoorsByKeys, ADoorThatLeadsNowhereShowsTheErrorWindowAndTheHallGoesOn) {
    HallFiles files;
    files.map = "";
    files.gameList = "[GAME],gridlee,Gridlee,[END]\r\n";
    files.prepare = [](const kit::ScratchDir& dir) { dir.write("KELDORA.DOR", "# nowhere\n7 3 gone Gone\n"); };
    Hall hall(files);
    ASSERT_NE(hall.window(), 0u) << hall.stderrText();
    hall.keyDown("Up");
    hall.waitForTick([](const json& j) { return j["poll"].is_array() && j["poll"][1] == -1; });
    hall.keyUp("Up");
    hall.keyDown("z");
    const unsigned long box = findWindowByTitle("KELDORA", 10s);
    hall.keyUp("z");
    ASSERT_NE(box, 0u) << "no error window; stderr: " << hall.stderrText();
    const std::string shown = "KELDORA.DOR:2: the door leads to gone, which cannot be entered: No such file or directory";
    EXPECT_EQ(hall.waitFor([](const json& j) { return j["ev"] == "error"; })["text"], shown);
    EXPECT_TRUE(waitForText(box, "KELDORA.DOR:2:"));
    pressKey(box, "Return");

    // The figure is where it was and walks on.
    hall.keyDown("Right");
    const json walked = hall.waitForTick([](const json& j) { return j["myx"] == 8; });
    hall.keyUp("Right");
    EXPECT_EQ(walked["myy"], 4);
    for (const json& j : hall.records()) EXPECT_NE(j["ev"], "hall") << j;
}

}  // namespace
