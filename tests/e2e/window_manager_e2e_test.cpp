// The program under a real window manager (openbox, started by each test): its close
// button, its liveness pings during a game, and the focus after a game. The other end-to-end
// tests run on a bare display and reach these only by proxy.
#include <gtest/gtest.h>
// X11's headers define macros that clash with GoogleTest's: include last.
#include <X11/Xlib.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <thread>

#include "e2e/harness.h"
#include "e2e/suite_support.h"

using namespace e2e;
using namespace suite;

namespace {

// Machine 1, the only game, stands left of the figure's start cell.
HallFiles oneMachineHall() { return filesFor(hallMap({"===============", "===============", "===============",
                                                      "===============", "======#========"})); }

// Turns the figure to machine 1 and holds Z until the panel has started the game.
void startTheGame(Hall& hall) {
    started(hall);
    holdUntil(hall, "Left", [](const json& j) { return j["lblchr"] == "10"; });
    HeldKey z(hall, "z");
    const std::string started = hall.dir() + "/started";
    const auto until = std::chrono::steady_clock::now() + 10s;
    while (!std::ifstream(started) && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(10ms);
    ASSERT_TRUE(std::ifstream(started)) << "the game did not start";
}

// The emulator stand-in: says it has started, then runs until `release` exists or, without
// one, for `seconds`.
void writeEmulator(Hall& hall, int seconds) {
    const std::string path = hall.dir() + "/mame32p.exe";
    std::ofstream(path) << "#!/bin/sh\n"
                           ": > started\n"
                           "i=0\n"
                           "while [ ! -e release ] && [ $i -lt " << seconds * 50 << " ]; do sleep 0.02; i=$((i+1)); done\n";
    ASSERT_EQ(run({"chmod", "755", path}), 0);
}

}  // namespace

TEST(WindowManager, ItsCloseButtonEndsTheProgramAndDismissesTheErrorWindow) {
    WindowManager wm;
    {
        Hall hall(oneMachineHall());
        started(hall);
        const auto button = wm.closeButton(hall.window());
        ASSERT_TRUE(button) << "no close button on the hall's frame";
        clickOnScreen(button->first, button->second);
        EXPECT_EQ(hall.waitExit(), 0);
        EXPECT_EQ(hall.records().back(), (json{{"ev", "end"}, {"by", "close"}}));
    }
    {
        Hall hall(HallFiles{});  // no game list: the error window at start-up
        const unsigned long box = findWindowByTitle("KELDORA", 10s);
        ASSERT_NE(box, 0u) << hall.stderrText();
        ASSERT_TRUE(waitForText(box, "OK"));
        const auto button = wm.closeButton(box);
        ASSERT_TRUE(button) << "no close button on the error window's frame";
        clickOnScreen(button->first, button->second);
        EXPECT_EQ(hall.waitExit(), 1);
    }
}

// The manager pings a window when the user asks to close it, and marks it "Not Responding"
// when the answers stop. The hall answers during a game of 10 s: closing it ends the game
// (by a signal, long before its 10 s) and then the program, and the manager never marks it.
TEST(WindowManager, NeverFindsTheHallNotRespondingWhileA10SecondGameRuns) {
    WindowManager wm;
    Hall hall(oneMachineHall());
    writeEmulator(hall, 10);
    startTheGame(hall);
    const auto button = wm.closeButton(hall.window());
    ASSERT_TRUE(button);
    clickOnScreen(button->first, button->second);  // the manager starts pinging
    std::vector<std::string> names;
    // Until the game is over (its launch record) or the program has ended.
    auto gameOver = [&hall] {
        for (const json& r : hall.records())
            if (r["ev"] == "launch") return true;
        return !hall.running();
    };
    do {
        const std::string name = wm.visibleName(hall.window());
        if (names.empty() || names.back() != name) names.push_back(name);
        std::this_thread::sleep_for(50ms);
    } while (!gameOver());
    for (const std::string& name : names) EXPECT_EQ(name.find("Not Responding"), std::string::npos) << name;
    EXPECT_EQ(hall.waitExit(), 0);
    const std::vector<json> records = hall.records();
    const auto launch = std::find_if(records.begin(), records.end(), [](const json& r) { return r["ev"] == "launch"; });
    ASSERT_NE(launch, records.end());
    EXPECT_EQ((*launch)["signal"], SIGTERM) << launch->dump();
    EXPECT_EQ(records.back(), (json{{"ev", "end"}, {"by", "close"}}));
}

// A real emulator opens a window of its own and takes the focus; when it ends, the hall takes
// the focus back, even from a window that stays.
TEST(WindowManager, AfterAGameTheHallHasTheFocusAgain) {
    WindowManager wm;
    Hall hall(oneMachineHall());
    writeEmulator(hall, 30);
    startTheGame(hall);

    Display* d = XOpenDisplay(nullptr);
    ASSERT_NE(d, nullptr);
    const Window game = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 320, 240, 0, 0, 0);
    XMapWindow(d, game);
    XSync(d, False);
    const auto until = std::chrono::steady_clock::now() + 10s;
    while (focusedWindow() != game && std::chrono::steady_clock::now() < until) {
        XSetInputFocus(d, game, RevertToParent, CurrentTime);
        XSync(d, False);
        std::this_thread::sleep_for(20ms);
    }
    ASSERT_EQ(focusedWindow(), game) << "the game's window never had the focus";

    std::ofstream(hall.dir() + "/release");
    hall.waitFor([](const json& j) { return j["ev"] == "launch"; });
    hall.waitForTick([](const json& j) { return j["timer"] == "tim2"; });
    const auto back = std::chrono::steady_clock::now() + 10s;
    while (focusedWindow() != hall.window() && std::chrono::steady_clock::now() < back)
        std::this_thread::sleep_for(20ms);
    EXPECT_EQ(focusedWindow(), hall.window());
    XDestroyWindow(d, game);
    XCloseDisplay(d);
}
