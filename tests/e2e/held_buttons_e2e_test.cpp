// Leaving by holding buttons: buttons 1 and 2 held during a game end the game and the hall
// comes back; button 2 held in full screen ends the program, with a note after the first
// second. The keys Z and X hold the buttons here: the stand-in game opens no window, so the
// hall keeps the keyboard, and the keys go the way the stick's buttons go.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <set>

#include "e2e/harness.h"
#include "support/x_windows.h"

using namespace e2e;

namespace {

bool walkTickReading(const json& tick, int buttons) {
    return tick["timer"] == "tim1" && tick["poll"].is_array() && tick["poll"][2] == buttons;
}

// Waits for the n-th walk tick (from the last record waited for) that reads `buttons`. A wait
// looks at the same records again and again, so they are told apart by their clock.
void waitForReadings(Hall& hall, int buttons, std::size_t n) {
    std::set<long long> seen;
    hall.waitForTick([&](const json& j) {
        if (walkTickReading(j, buttons)) seen.insert(j["clock_us"].get<long long>());
        return seen.size() == n;
    });
}

// How many pixels of the ground of the note (navy) lie in the middle of the screen.
int noteGroundAtTheMiddle(const Screenshot& s) {
    int n = 0;
    for (int y = s.height / 2 - 30; y < s.height / 2 + 30; ++y)
        for (int x = s.width / 2 - 100; x < s.width / 2 + 100; ++x) n += s.at(x, y) == ui::Rgb{0, 0, 128};
    return n;
}
constexpr int kMiddlePixels = 200 * 60;

HallFiles fullScreenExample() {
    HallFiles files = HallFiles::example();
    files.arguments = {"--fullscreen"};
    return files;
}

// Up, and its first frames shown: the hall has come to rest.
void upAndStill(Hall& hall) {
    started(hall);
    hall.waitForRest();
}

}  // namespace

TEST(HeldButtons, OneAndTwoHeldDuringAGameEndItAndTheHallComesBackIgnoringThem) {
    Hall hall(hallWithLongGame());
    const Game game = startTheLongGame(hall);
    HeldKey z(hall, "z"), x(hall, "x");
    const json launch = hall.waitFor([](const json& j) { return j["ev"] == "launch"; });
    EXPECT_EQ(launch["ended_by"], "hold");
    EXPECT_EQ(launch["signal"], SIGTERM);
    EXPECT_FALSE(stillRunning(game.emulator));
    EXPECT_FALSE(stillRunning(game.child));
    // Still held, the buttons do nothing: the panel stays open after the game.
    for (int i = 0; i < 10; ++i) {
        const json tick = hall.waitForTick([](const json& j) { return j["poll"].is_array(); });
        EXPECT_EQ(tick["infostate"], 30);
        EXPECT_EQ(tick["poll"], (json::array({0, 0, 0})));
    }
    // Both let go and X pressed again 5 ms later, between two of the panel's polls (20 ms
    // apart) as often as not: pressed anew, X counts, and the panel folds.
    hall.keys({{"z", false}, {"x", false}, {"x", true, 5ms}});
    hall.waitForTick([](const json& j) { return j["infostate"] == 51; });
    z.release();
    x.release();
    hall.closeWindow();
    EXPECT_EQ(hall.waitExit(), 0);
    for (const json& r : hall.records()) EXPECT_NE(r["ev"], "error") << "a game left so has not failed";
    EXPECT_EQ(hall.records().back(), (json{{"ev", "end"}, {"by", "close"}}));
    kill(game.child, SIGKILL);  // should the test fail
    kill(game.emulator, SIGKILL);
}

// A game that shows a window of its own and takes the keyboard's focus, as an emulator does:
// the hall sees no key event, yet Z and X held on the keyboard end the game all the same (the
// hall reads the whole keyboard through the display), and the game got the keys too.
TEST(HeldButtons, OneAndTwoHeldOnTheKeyboardEndAGameThatHasTheFocus) {
    const std::string focusGame = (std::filesystem::path(KELDORA_BINARY).parent_path() / "focus_game").string();
    HallFiles files = hallWithLongGame();
    files.emulator = "#!/bin/sh\nexec '" + focusGame + "' game-keys.txt\n";
    Hall hall(files);
    openThePanelOfMachineOne(hall);
    // From here on the keys go to whichever window has the focus, as a keyboard's do.
    kit::x::sendKeys({{"z", true}});  // starts the game
    ASSERT_TRUE(waitUntil([&] { return hall.readFile("game-keys.txt").find("focused") != std::string::npos; }, 30s))
        << "the game never had the focus";
    kit::x::sendKeys({{"z", false}, {"z", true}, {"x", true}});
    const json launch = hall.waitFor([](const json& j) { return j["ev"] == "launch"; }, 30s);
    kit::x::sendKeys({{"z", false}, {"x", false}});
    EXPECT_EQ(launch["ended_by"], "hold") << launch.dump();
    const std::string gameKeys = hall.readFile("game-keys.txt");
    EXPECT_NE(gameKeys.find("down z"), std::string::npos) << gameKeys;
    EXPECT_NE(gameKeys.find("down x"), std::string::npos) << gameKeys;
    hall.closeWindow();
    EXPECT_EQ(hall.waitExit(), 0);
}

TEST(HeldButtons, TwoHeldInFullScreenShowsTheNoteThenEndsTheProgram) {
    Hall hall(fullScreenExample());
    upAndStill(hall);
    EXPECT_LT(noteGroundAtTheMiddle(hall.screenshot()), kMiddlePixels / 10);
    HeldKey x(hall, "x");
    waitForReadings(hall, 2, 30);
    EXPECT_GT(noteGroundAtTheMiddle(hall.screenshot()), kMiddlePixels / 3) << "the note is up after a second";
    EXPECT_EQ(hall.waitExit(), 0);
    x.release();
    const std::vector<json>& records = hall.records();
    EXPECT_EQ(records.back(), (json{{"ev", "end"}, {"by", "hold"}}));
    int held = 0;
    for (const json& r : records) held += walkTickReading(r, 2);
    EXPECT_EQ(held, 76) << "three seconds of walk ticks from the first that read the button";
}

TEST(HeldButtons, LettingGoInFullScreenTakesTheNoteAwayAndTheHallStays) {
    Hall hall(fullScreenExample());
    upAndStill(hall);
    const Screenshot before = hall.screenshot();
    {
        HeldKey x(hall, "x");
        waitForReadings(hall, 2, 30);
        EXPECT_GT(noteGroundAtTheMiddle(hall.screenshot()), kMiddlePixels / 3);
    }
    hall.waitForTick([](const json& j) { return walkTickReading(j, 0); });
    hall.waitForRest();  // the note taken away is drawn by now
    const Screenshot after = hall.screenshot();
    for (int y = before.height / 2 - 100; y < before.height / 2 + 100; ++y)
        for (int x = before.width / 2 - 300; x < before.width / 2 + 300; ++x)
            ASSERT_EQ(after.at(x, y), before.at(x, y)) << "at " << x << "," << y;
    // Held again, the count starts over: 60 more walk ticks leave the program running.
    {
        HeldKey x(hall, "x");
        waitForReadings(hall, 2, 60);
        EXPECT_TRUE(hall.running());
    }
    pressKey(hall.window(), "Escape");
    EXPECT_EQ(hall.waitExit(), 0);
    EXPECT_EQ(hall.records().back(), (json{{"ev", "end"}, {"by", "close"}}));
}
