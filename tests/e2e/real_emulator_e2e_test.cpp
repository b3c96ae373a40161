// With Debian's mame installed: keldora-hall makes a hall of the emulator's ROM-less
// discrete-logic games from an empty ROM folder, and keldora, run in that folder, starts one of
// them for real (windowed, without sound, told to stop after two emulated seconds); a broken
// archive is left out in the emulator's own words.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "e2e/harness.h"

using namespace e2e;

namespace {

// Debian puts the emulator among the games, which a user's PATH need not name.
std::string installedMame() {
    for (const char* path : {"/usr/games/mame", "/usr/bin/mame"})
        if (access(path, X_OK) == 0) return path;
    return "";
}

}  // namespace

TEST(RealEmulator, AMadeHallStartsARealGameAndComesBackWhenItEnds) {
    const std::string mame = installedMame();
    if (mame.empty()) GTEST_SKIP() << "Debian's mame is not installed";
    const kit::ScratchDir scratch("keldora-mame");
    const std::filesystem::path work = scratch.path();
    std::filesystem::create_directories(work / "roms");
    const Outcome made = runCaptured({KELDORA_HALL_BINARY, "new", "hall", "--emulator", mame, "--rompath", "roms",
                                      "--games", "pong,breakout", "--emulator-option", "-window", "--emulator-option",
                                      "-sound", "--emulator-option", "none", "--emulator-option", "-video",
                                      "--emulator-option", "soft", "--emulator-option", "-seconds_to_run",
                                      "--emulator-option", "2"},
                                     {}, work.string());
    ASSERT_EQ(made.status, 0) << made.out << made.err;
    const Outcome checked = runCaptured({KELDORA_HALL_BINARY, "check", "hall"}, {}, work.string());
    EXPECT_EQ(checked.status, 0) << checked.out;

    {
        HallFiles files;
        files.arguments = {"-C", (work / "hall").string()};
        Hall hall(files);
        started(hall);
        // Machine 1 stands against the back wall at column 6, above the row the figure starts in.
        holdUntil(hall, "Left", [](const json& j) { return j["myx"] == 6; });
        hall.waitForTick([](const json& j) { return atRest(j, 6, 4); });
        holdUntil(hall, "Up", [](const json& j) { return j["lblchr"] == "10"; });
        const json opening = holdUntil(hall, "z", [](const json& j) { return j["infostate"] == 1; });
        hall.waitForTick([](const json& j) { return j["infostate"] == 4; });

        json launch;
        {
            HeldKey z(hall, "z");
            hall.waitForTick([](const json& j) { return j["infostate"] == 10; });
        }
        launch = hall.waitFor([](const json& j) { return j["ev"] == "launch"; }, 180s);
        EXPECT_EQ(launch["started"], true) << launch;
        EXPECT_EQ(launch["exit"], 0) << launch << "\nthe hall's output:\n" << hall.stderrText();
        const std::string game = launch["params"];
        EXPECT_TRUE(game == "pong" || game == "breakout") << launch;
        EXPECT_NE(opening["lblgamename"], "");

        // The hall comes back: the panel shows the game is over; X folds it and walking resumes.
        hall.waitForTick([](const json& j) { return j["infostate"] == 30; });
        holdUntil(hall, "x", [](const json& j) { return j["infostate"] == 51; });
        hall.waitForTick([](const json& j) { return j["timer"] == "tim1"; });
        hall.closeWindow();
        EXPECT_EQ(hall.waitExit(), 0);
    }
}

// A player's pacman.zip of zero bytes beside pong (which needs no ROM, so an empty folder is
// its set). The emulator's pacman is a clone of puckman, which is not here, so it is verified
// like any game; asked about it among others, the emulator names only the broken archive, on
// its standard error, and asked about it alone it says it is not found, on standard error too.
TEST(RealEmulator, ABrokenArchiveIsLeftOutInTheEmulatorsWords) {
    const std::string mame = installedMame();
    if (mame.empty()) GTEST_SKIP() << "Debian's mame is not installed";
    const kit::ScratchDir scratch("keldora-mame");
    const std::filesystem::path work = scratch.path();
    std::filesystem::create_directories(work / "roms" / "pong");
    kit::writeFile((work / "roms" / "pacman.zip").string(), "");

    const Outcome found = runCaptured({KELDORA_HALL_BINARY, "new", "hall", "--emulator", mame, "--rompath", "roms"}, {},
                                      work.string());
    ASSERT_EQ(found.status, 0) << found.out << found.err;
    EXPECT_THAT(found.out, testing::HasSubstr("Games in the hall (1)"));
    EXPECT_THAT(found.out, testing::HasSubstr("  1  pong  "));
    EXPECT_THAT(found.out, testing::ContainsRegex("pacman  not verified: unzip: [^\n]*/roms/pacman.zip couldn't find ECD\n"));

    const Outcome alone = runCaptured({KELDORA_HALL_BINARY, "new", "alone", "--emulator", mame, "--rompath", "roms",
                                       "--games", "pacman"},
                                      {}, work.string());
    EXPECT_NE(alone.status, 0);
    EXPECT_THAT(alone.err, testing::HasSubstr("no game could be verified"));
    EXPECT_THAT(alone.out, testing::ContainsRegex("pacman  not verified: romset \"pacman\" not found! "
                                                  "\\(unzip: [^\n]*/roms/pacman.zip couldn't find ECD\\)\n"));
}
