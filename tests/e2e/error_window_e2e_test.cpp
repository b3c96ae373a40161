// The error window as a cabinet meets it: over a hall in full screen it stands in the middle
// of the screen, as large as the hall's pixels are there; it closes with the keys that are
// the hall's buttons 1 and 2, and names them when they are not the hall's own.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>

#include "e2e/harness.h"
#include "ui/frame_placement.h"

using namespace e2e;

namespace {

HallFiles withSettings(HallFiles files, const std::string& settings) {
    files.prepare = [settings, before = files.prepare](const kit::ScratchDir& dir) {
        if (before) before(dir);
        std::filesystem::create_directories(dir.file("config/keldora"));
        kit::writeFile(dir.file("config/keldora/keldora.conf"), settings);
    };
    return files;
}

// A hall whose door, above the start cell, leads nowhere.
HallFiles doorToNowhere(std::vector<std::string> arguments) {
    HallFiles files;
    files.map = "";
    files.gameList = "[GAME],gridlee,Gridlee,[END]\r\n";
    files.arguments = std::move(arguments);
    files.prepare = [](const kit::ScratchDir& dir) { dir.write("KELDORA.DOR", "# nowhere\n7 3 gone Gone\n"); };
    return files;
}

// The error window of the door that leads nowhere, once it is drawn.
unsigned long doorError(Hall& hall) {
    started(hall);
    holdUntil(hall, "Up", [](const json& j) { return j["poll"].is_array() && j["poll"][1] == -1; });
    hall.keyDown("z");
    const unsigned long box = findWindowByTitle("KELDORA", 10s);
    hall.keyUp("z");
    EXPECT_NE(box, 0u) << "no error window; stderr: " << hall.stderrText();
    // Drawn: its ink is on its light ground (magnified, the glyphs are not the font's own).
    const auto inked = [box] {
        const Screenshot shot = screenshotOf(box);
        int dark = 0;
        for (int y = 0; y < shot.height; ++y)
            for (int x = 0; x < shot.width; ++x) dark += shot.at(x, y).r < 60;
        return dark > 100 && shot.at(1, 1) == ui::Rgb{240, 240, 240};
    };
    if (box) {
        EXPECT_TRUE(waitUntil(inked));
    }
    return box;
}

TEST(ErrorWindow, InFullScreenItIsCentredOnTheScreenAndMagnifiedAsTheHallIs) {
    WindowGeometry inWindow{};
    {
        Hall hall(doorToNowhere({}));
        const unsigned long box = doorError(hall);
        ASSERT_NE(box, 0u);
        EXPECT_TRUE(waitForText(box, "KELDORA.DOR:2:"));
        inWindow = geometryOf(box);
        pressKey(box, "Return");
        kill(hall.pid(), SIGTERM);
        EXPECT_EQ(hall.waitExit(), 0);
    }
    Hall hall(doorToNowhere({"--fullscreen"}));
    const unsigned long box = doorError(hall);
    ASSERT_NE(box, 0u);
    const WindowGeometry g = geometryOf(box);
    const auto [sw, sh] = screenSize();
    const ui::FramePlacement hallPlaced = ui::FramePlacement::fill(800, 600, sw, sh);
    const auto magnified = [&](int n) { return (n * hallPlaced.scale + hallPlaced.divisor - 1) / hallPlaced.divisor; };
    EXPECT_EQ(g.width, magnified(inWindow.width));
    EXPECT_EQ(g.height, magnified(inWindow.height));
    EXPECT_EQ(g.x, (sw - g.width) / 2);
    EXPECT_EQ(g.y, (sh - g.height) / 2);
    pressKey(box, "Return");
    hall.waitForTick([](const json& j) { return j["timer"] == "tim1"; });
    hall.keyDown("Right");
    hall.waitForTick([](const json& j) { return j["myx"] == 8; });
    hall.keyUp("Right");
    pressKey(hall.window(), "Escape");
    EXPECT_EQ(hall.waitExit(), 0);
}

// Each key of buttons 1 and 2 closes it (at start-up, the program then ends with status 1);
// keys other than the hall's own are named under the message.
TEST(ErrorWindow, ClosesWithTheKeysOfButtons1And2AndNamesThemWhenTheyAreNotTheHallsOwn) {
    struct Case {
        const char* settings;
        const char* key;
        const char* named;  // the line under the message, or nothing
    };
    const Case cases[] = {
        {"", "z", nullptr},
        {"", "x", nullptr},
        {"keys = encoder\n", "Control_L", "Closes with button 1, button 2, [Left Ctrl] or [Left Alt]."},
        {"keys = encoder\n", "Alt_L", "Closes with button 1, button 2, [Left Ctrl] or [Left Alt]."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.settings) + c.key);
        Hall hall(withSettings(HallFiles{}, c.settings));
        const unsigned long box = findWindowByTitle("KELDORA", 10s);
        ASSERT_NE(box, 0u) << "no error box; stderr: " << hall.stderrText();
        ASSERT_TRUE(waitForText(box, "OK"));
        if (c.named) {
            EXPECT_TRUE(waitForText(box, c.named));
        }
        pressKey(box, c.key);
        EXPECT_EQ(hall.waitExit(), 1);
    }
}

}  // namespace
