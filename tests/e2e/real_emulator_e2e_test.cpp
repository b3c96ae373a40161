// With Debian's mame installed: keldora-hall makes a hall of the emulator's ROM-less
// discrete-logic games from an empty ROM folder, and keldora, run in that folder, starts one of
// them for real (windowed, without sound, told to stop after two emulated seconds); a broken
// archive is left out in the emulator's own words.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "e2e/harness.h"
#include "support/png_picture.h"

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

// The emulator makes the picture of a game that has none: pong's last frame after a few
// emulated seconds, the black of its screen with the white of its net, paddles and score.
// Home is a fresh folder, so the emulator's snapshot folder ($HOME/.mame/snap) has no picture
// of pong to copy.
TEST(RealEmulator, NewMakesTheMissingPictureWithTheEmulator) {
    const std::string mame = installedMame();
    if (mame.empty()) GTEST_SKIP() << "Debian's mame is not installed";
    const kit::ScratchDir scratch("keldora-mame");
    const std::filesystem::path work = scratch.path();
    std::filesystem::create_directories(work / "roms");
    std::filesystem::create_directories(work / "home");
    std::filesystem::create_directories(work / "tmp");
    const Outcome made = runCaptured({KELDORA_HALL_BINARY, "new", "hall", "--emulator", mame, "--rompath", "roms",
                                      "--games", "pong", "--make-snapshots", "--snapshot-seconds", "3",
                                      "--time-limit", "600"},
                                     {"HOME=" + (work / "home").string(), "TMPDIR=" + (work / "tmp").string()},
                                     work.string());
    ASSERT_EQ(made.status, 0) << made.out << made.err;
    EXPECT_THAT(made.out, testing::HasSubstr("Pictures made (1): pong\n"));
    const test_support::PngPicture picture = test_support::readPng((work / "hall/snap/pong.png").string());
    ASSERT_GT(picture.width, 0) << "hall/snap/pong.png cannot be read";
    std::size_t black = 0, white = 0;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const ui::Rgb p = picture.at(x, y);
            if (p.r < 48 && p.g < 48 && p.b < 48) ++black;
            if (p.r > 200 && p.g > 200 && p.b > 200) ++white;
        }
    const std::size_t all = std::size_t(picture.width) * std::size_t(picture.height);
    EXPECT_GT(black, all * 8 / 10) << black << " of " << all;
    EXPECT_GT(white, 0u);
    EXPECT_TRUE(std::filesystem::is_empty(work / "tmp"));
}
