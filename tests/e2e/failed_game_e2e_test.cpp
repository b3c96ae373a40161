// A game that fails is told in the error window, the trace and the launch log; while a game
// starts and runs, the hall shows the busy cursor and repaints what is uncovered.
#include <gtest/gtest.h>

#include <signal.h>

#include "e2e/harness.h"

using namespace e2e;

namespace {

constexpr const char* kMissing = "Fatal error: Required files are missing, the machine cannot be run.";

// Machine 1 left of the start cell, its game the emulator script given.
HallFiles hallWithGame(const std::string& script) {
    HallFiles files = filesFor(hallMap({"===============", "===============", "===============",
                                        "===============", "======#========"}));
    files.emulator = "#!/bin/sh\n" + script;
    return files;
}

bool isPanelTick(const json& j, int state) { return j["ev"] == "tick" && j["timer"] == "tim2" && j["infostate"] == state; }

}  // namespace

TEST(FailedGame, TheErrorWindowTellsTheStatusAndTheEmulatorsLastWordsThenThePanelGoesOn) {
    // Debian's mame without its ROM files, and a line of terminal colour codes before it.
    Hall hall(hallWithGame("echo 'loading \033[1mpong\033[0m' >&2\necho '" + std::string(kMissing) + "' >&2\nexit 2\n"));
    ASSERT_NE(hall.window(), 0u) << hall.stderrText();
    openThePanelOfMachineOne(hall);
    hall.keyDown("z");
    const unsigned long box = findWindowByTitle("KELDORA", 10s);
    hall.keyUp("z");
    ASSERT_NE(box, 0u) << "no error window; stderr: " << hall.stderrText();

    const std::string shown = "The game failed: exit status 2.\nThe last lines of its standard error:\nloading [1mpong[0m\n" +
                              std::string(kMissing);
    EXPECT_EQ(hall.waitFor([](const json& j) { return j["ev"] == "error"; })["text"], shown);
    EXPECT_TRUE(waitForText(box, "The game failed: exit status 2."));
    EXPECT_TRUE(waitForText(box, "Fatal error:"));
    // The emulator's standard error still reaches the program's, as it was.
    EXPECT_NE(hall.stderrText().find("loading \033[1mpong\033[0m\n" + std::string(kMissing) + "\n"), std::string::npos)
        << hall.stderrText();
    pressKey(box, "Return");

    const json launch = hall.waitFor([](const json& j) { return j["ev"] == "launch"; });
    EXPECT_EQ(launch["exit"], 2);
    hall.waitForTick([](const json& j) { return isPanelTick(j, 30) && j["poll"].is_array(); });
    EXPECT_TRUE(hall.running());

    const std::string log = hall.readFile("state/keldora/last-game.log");
    EXPECT_TRUE(log.starts_with("command: ./mame32p.exe gridlee\nfolder: ")) << log;
    EXPECT_NE(log.find("\nstatus: exit status 2\nstandard error (last lines):\nloading [1mpong[0m\n" +
                       std::string(kMissing) + "\n"),
              std::string::npos)
        << log;
}

TEST(FailedGame, TheHallShowsTheBusyCursorAndRepaintsWhatIsUncoveredWhileAGameRuns) {
    Hall hall(hallWithGame("echo $$ > emulator.tmp && mv emulator.tmp emulator.pid\n"
                           "while [ ! -e go ]; do sleep 0.05; done\n"));
    const unsigned long window = hall.window();
    ASSERT_NE(window, 0u) << hall.stderrText();
    movePointerInto(window, 40, 40);
    openThePanelOfMachineOne(hall);
    const std::vector<unsigned long> usual = cursorImage();
    {
        HeldKey z(hall, "z");
        waitForNumber(hall, "emulator.pid");
    }
    EXPECT_TRUE(kit::waitUntil([&] { return cursorImage() != usual; })) << "no busy cursor while the game runs";

    const Screenshot before = screenshotOf(window);
    {
        const Cover cover(geometryOf(window));
        EXPECT_TRUE(kit::waitUntil([&] { return screenshotOf(window).pixels != before.pixels; }))
            << "the cover does not cover the hall";
    }
    EXPECT_TRUE(kit::waitUntil([&] { return screenshotOf(window).pixels == before.pixels; }))
        << "what was uncovered is not repainted while the game runs";

    kit::writeFile(hall.dir() + "/go", "", 0644);
    const json launch = hall.waitFor([](const json& j) { return j["ev"] == "launch"; });
    EXPECT_EQ(launch["exit"], 0);
    EXPECT_TRUE(kit::waitUntil([&] { return cursorImage() == usual; })) << "the busy cursor stays after the game";
    // A game that exits 0 is silent.
    for (const json& j : hall.records()) EXPECT_NE(j["ev"], "error") << j;
}
