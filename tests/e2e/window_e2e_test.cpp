// The window as a person meets it: its size, caption and place, the hall it shows, the error
// window, and what happens without a display, without fonts or on a small screen. (The ways
// to end the program: ending_e2e_test.cpp.)
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "e2e/harness.h"

using namespace e2e;

namespace {

HallFiles emptyHall() {
    HallFiles f;
    f.gameList = "[GAME],gridlee,Gridlee,[END]\r\n";
    return f;  // no map: the hall is empty
}

}  // namespace

TEST(Window, OpensCentredWithItsCaptionAndAnExact800By600ClientArea) {
    Hall hall(emptyHall());
    ASSERT_NE(hall.window(), 0u) << hall.stderrText();
    hall.waitFor([](const json& j) { return j["ev"] == "start"; });
    const WindowGeometry g = hall.geometry();
    EXPECT_EQ(g.width, 800);
    EXPECT_EQ(g.height, 600);
    const auto [sw, sh] = screenSize();
    EXPECT_EQ(g.x, (sw - 800) / 2);
    EXPECT_EQ(g.y, (sh - 600) / 2);
    EXPECT_EQ(hall.caption(), "KELDORA   Version 0.02.30 beta");

    // Fixed size, and the window manager is asked for a border, a caption with the window
    // menu and the close button, and no minimise or maximise (Motif hints: flags, functions,
    // decorations).
    EXPECT_EQ(hall.sizeLimits(), (std::vector<int>{800, 600, 800, 600}));
    const std::vector<long> motif = hall.property("_MOTIF_WM_HINTS");
    ASSERT_EQ(motif.size(), 5u);
    constexpr long kMove = 4, kMinimize = 8, kMaximize = 16, kClose = 32, kResize = 2;
    EXPECT_EQ(motif[1] & (kMove | kClose), kMove | kClose);
    EXPECT_EQ(motif[1] & (kMinimize | kMaximize | kResize), 0);
    constexpr long kDecorMinimize = 32, kDecorMaximize = 64, kDecorTitle = 8;
    EXPECT_EQ(motif[2] & (kDecorMinimize | kDecorMaximize), 0);
    EXPECT_NE(motif[2] & kDecorTitle, 0);
    // The icon: width, height, then 16 × 16 pixels.
    const std::vector<long> icon = hall.property("_NET_WM_ICON");
    ASSERT_GE(icon.size(), 2u);
    EXPECT_EQ(icon[0], 16);
    EXPECT_EQ(icon[1], 16);
}

TEST(Window, ShowsTheEmptyHallWithBothReadouts) {
    Hall hall(emptyHall());
    ASSERT_NE(hall.window(), 0u) << hall.stderrText();
    // The first walk tick has written the status readout.
    hall.waitForTick([](const json& j) { return j["lblxy"] == "6000:2700:7:4:0,0"; });
    // The frame of that tick is presented after its record is written: by the time the hall
    // comes to rest it is on the screen.
    hall.waitForRest();
    const Screenshot s = hall.screenshot();
    ASSERT_EQ(s.width, 800);
    // Wall stripes, 16 pixels each, the lighter one first (away from the readouts).
    EXPECT_EQ(s.at(608, 100), (ui::Rgb{220, 220, 164}));
    EXPECT_EQ(s.at(624, 100), (ui::Rgb{185, 185, 138}));
    EXPECT_EQ(s.at(600, 225), (ui::Rgb{0, 0, 0}));        // black line over the skirting
    EXPECT_EQ(s.at(600, 230), (ui::Rgb{150, 131, 112}));  // skirting
    EXPECT_EQ(s.at(10, 240), (ui::Rgb{112, 131, 150}));   // first floor tile: blue-grey
    EXPECT_EQ(s.at(42, 240), (ui::Rgb{160, 160, 160}));   // then grey

    // Both readouts write black text on the wall: the status readout across its width, the
    // facing code "0" as a small glyph in the middle of its label.
    auto darkPixels = [&](int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const ui::Rgb c = s.at(x, y);
                n += c.r < 60 && c.g < 60 && c.b < 60;
            }
        return n;
    };
    EXPECT_GT(darkPixels(4, 4, 357, 33), 100);    // "6000:2700:7:4:0,0"
    EXPECT_GT(darkPixels(455, 4, 478, 25), 10);   // "0"
    EXPECT_EQ(darkPixels(372, 4, 450, 25), 0);    // centred: nothing at the label's left part
}

TEST(Window, WithoutAGameListTheWindowNeverOpensAndTheErrorNamesTheFile) {
    HallFiles files;  // neither map nor game list
    Hall hall(files);
    const unsigned long box = findWindowByTitle("KELDORA", 10s);
    ASSERT_NE(box, 0u) << "no error box; stderr: " << hall.stderrText();
    // The hall window never showed: the error window is the program's only one, centred on
    // the screen, and it shows the message itself, with its OK button.
    EXPECT_EQ(windowsOf(hall.pid()), std::vector<unsigned long>{box});
    EXPECT_TRUE(waitForText(box, "KELDORA.dat: the game list cannot be opened"));
    EXPECT_TRUE(waitForText(box, "OK"));
    const WindowGeometry g = geometryOf(box);
    const auto [sw, sh] = screenSize();
    EXPECT_EQ(g.x, (sw - g.width) / 2);
    EXPECT_EQ(g.y, (sh - g.height) / 2);
    pressKey(box, "Return");  // the user dismisses the box
    EXPECT_EQ(hall.waitExit(), 1);
    EXPECT_NE(hall.stderrText().find("KELDORA.dat"), std::string::npos) << hall.stderrText();
    // Started outside a hall: the message (the window's too) names the folder and the ways to a hall.
    const std::string folder = std::filesystem::canonical(hall.dir()).string();
    EXPECT_NE(hall.stderrText().find("keldora: KELDORA.dat: the game list cannot be opened: No such file or "
                                     "directory. There is no hall in " + folder + ": start keldora in a hall folder "
                                     "or name one with -C DIR, open your own hall with keldora --user-hall, or make "
                                     "a hall of your emulator's games with keldora-hall new DIR --emulator mame\n"),
              std::string::npos)
        << hall.stderrText();
    EXPECT_TRUE(hall.records().empty());  // start-up never finished
}

// Every way of dismissing the error window, and every termination signal, ends its wait;
// here, at start-up, the program then ends with status 1.
TEST(Window, TheErrorWindowEndsOnEachOfItsAnswersAndOnTerminationSignals) {
    struct Case {
        const char* what;
        std::function<void(unsigned long box, int pid)> answer;
    };
    const Case cases[] = {
        {"Return", [](unsigned long box, int) { pressKey(box, "Return"); }},
        {"Escape", [](unsigned long box, int) { pressKey(box, "Escape"); }},
        {"Space", [](unsigned long box, int) { pressKey(box, "space"); }},
        {"keypad Enter", [](unsigned long box, int) { pressKey(box, "KP_Enter"); }},
        {"click on OK",
         [](unsigned long box, int) {
             const WindowGeometry g = geometryOf(box);
             clickAt(box, g.width / 2, g.height - 16 - 13);  // the button's middle
         }},
        {"close button", [](unsigned long box, int) { closeWindow(box); }},
        {"SIGTERM", [](unsigned long, int pid) { kill(pid, SIGTERM); }},
        {"SIGINT", [](unsigned long, int pid) { kill(pid, SIGINT); }},
        {"SIGHUP", [](unsigned long, int pid) { kill(pid, SIGHUP); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Hall hall(HallFiles{});
        const unsigned long box = findWindowByTitle("KELDORA", 10s);
        ASSERT_NE(box, 0u) << "no error box; stderr: " << hall.stderrText();
        ASSERT_TRUE(waitForText(box, "OK"));  // up and drawn, so it is waiting for its answer
        c.answer(box, hall.pid());
        EXPECT_EQ(hall.waitExit(), 1);
    }
}

// Without an X display the program says so in one line naming DISPLAY and ends with status 1
// (rather than running unseen on an off-screen driver); a driver the user chose is used.
TEST(Window, WithoutADisplayOneLineNamesDisplayAndTheProgramEnds) {
    const std::vector<std::string> cases[] = {{"DISPLAY"}, {"DISPLAY=:987"}, {"DISPLAY=no display:at all"}};
    for (const auto& env : cases) {
        SCOPED_TRACE(env.front());
        Hall hall(emptyHall(), env);
        EXPECT_EQ(hall.waitExit(), 1);
        const std::string err = hall.stderrText();
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_NE(err.find("DISPLAY"), std::string::npos) << err;
        EXPECT_TRUE(hall.records().empty());
    }
    Hall chosen(emptyHall(), {"DISPLAY", "SDL_VIDEODRIVER=dummy"});
    chosen.waitFor([](const json& j) { return j["ev"] == "start"; });
    kill(chosen.pid(), SIGTERM);
    EXPECT_EQ(chosen.waitExit(), 0);
}

// A video driver the user chose that cannot start is named, whatever DISPLAY holds.
TEST(Window, AChosenDriverThatCannotStartIsNamedNotDisplay) {
    // (Without XDG_RUNTIME_DIR the Wayland library adds a line of its own.)
    Hall hall(emptyHall(), {"XDG_RUNTIME_DIR=" + ::testing::TempDir(), "WAYLAND_DISPLAY=keldora-no-such-compositor",
                            "SDL_VIDEODRIVER=wayland"});
    EXPECT_EQ(hall.waitExit(), 1);
    const std::string err = hall.stderrText();
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find("\"wayland\""), std::string::npos) << err;
    EXPECT_NE(err.find("SDL_VIDEODRIVER"), std::string::npos) << err;
    EXPECT_EQ(err.find("DISPLAY ("), std::string::npos) << err;
}

// With no font at all the program cannot draw a word: it says so before any window opens.
// Any installed font stands in for the missing faces.
TEST(Window, WithoutAnyFontTheProgramSaysSoBeforeAWindowOpensAndAnyFontWillDo) {
    const std::string dir = ::testing::TempDir();
    const std::string none = dir + "keldora-no-fonts.conf";
    const std::string onlyDejaVu = dir + "keldora-only-dejavu.conf";
    std::ofstream(none) << "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n";
    std::ofstream(onlyDejaVu) << "<?xml version=\"1.0\"?>\n<fontconfig><dir>/usr/share/fonts/truetype/dejavu</dir>"
                                 "</fontconfig>\n";
    {
        Hall hall(emptyHall(), {"FONTCONFIG_FILE=" + none});
        EXPECT_EQ(hall.waitExit(), 1);
        EXPECT_NE(hall.stderrText().find("no usable font"), std::string::npos) << hall.stderrText();
        EXPECT_TRUE(hall.records().empty());
        EXPECT_EQ(hall.window(0ms), 0u);
    }
    {
        Hall hall(emptyHall(), {"FONTCONFIG_FILE=" + onlyDejaVu});
        ASSERT_NE(hall.window(), 0u) << hall.stderrText();
        hall.waitForTick([](const json& j) { return j["lblxy"] == "6000:2700:7:4:0,0"; });
        hall.closeWindow();
        EXPECT_EQ(hall.waitExit(), 0);
    }
}

// On a screen smaller than the window (640 × 480 here, a display of its own) the window is not
// centred off the screen's top-left edge: its top-left corner stays on the screen.
TEST(Window, OnAScreenSmallerThanTheWindowItsTopLeftCornerStaysOnTheScreen) {
    ScreenOfItsOwn small(640, 480);
    ASSERT_FALSE(small.name().empty());
    Hall hall(emptyHall(), {"DISPLAY=" + small.name()});
    hall.waitFor([](const json& j) { return j["ev"] == "start"; });
    const std::optional<WindowGeometry> g = small.windowOf(hall.pid());
    ASSERT_TRUE(g) << hall.stderrText();
    EXPECT_EQ(g->x, 0);
    EXPECT_EQ(g->y, 0);
    EXPECT_EQ(g->width, 800);
}

// A window magnified beyond the screen (--scale 8 on 1280 × 1024 would be 6400 × 4800) is
// magnified as far as it fits instead, and one line says so.
TEST(Window, AScaleLargerThanTheScreenTakesTheLargestThatFits) {
    ScreenOfItsOwn screen(1700, 1300);
    ASSERT_FALSE(screen.name().empty());
    HallFiles files = emptyHall();
    files.arguments = {"--scale", "8"};
    Hall hall(files, {"DISPLAY=" + screen.name()});
    hall.waitFor([](const json& j) { return j["ev"] == "start"; });
    const std::optional<WindowGeometry> g = screen.windowOf(hall.pid());
    ASSERT_TRUE(g) << hall.stderrText();
    EXPECT_EQ(g->width, 1600);
    EXPECT_EQ(g->height, 1200);
    const std::string err = hall.stderrText();
    EXPECT_EQ(err, "keldora: --scale 8 makes a window larger than the screen; using --scale 2, the largest that fits\n");
}
