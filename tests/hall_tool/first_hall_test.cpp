// The first start's pieces: the ROM paths read from the emulator's settings, the stand-in
// emulator that says what is missing, and the progress told a line a step.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "hall_tool/first_hall.h"
#include "hall_tool/first_start_progress.h"
#include "hall_tool/progress_lines.h"
#include "platform/program_runner.h"
#include "support/files.h"

namespace {

namespace fs = std::filesystem;

TEST(FirstHall, RomPathsAreTheSettingsFoldersThatAreThereWithHomeAloneExpanded) {
    const kit::ScratchDir home("keldora-first-hall");
    fs::create_directories(home.file("mame/roms"));
    fs::create_directories(home.file("my roms"));
    fs::create_directories(home.file("$(echo)"));
    const std::string roms = home.file("mame/roms"), mine = home.file("my roms");
    struct Case {
        std::string settings;
        std::vector<std::string> paths;
    };
    const Case cases[] = {
        {"homepath  .\nrompath                   $HOME/mame/roms;/no/such/folder;$HOME/mame/roms\nhashpath hash\n", {roms}},
        {"rompath \"$HOME/my roms;$HOME/mame/roms\"\r\n", {mine, roms}},
        {"rompath $HOME/$(echo);~/mame/roms;${HOME}/mame/roms;`ls`\n", {home.file("$(echo)")}},
        {"rompath_other $HOME/mame/roms\n# rompath $HOME/mame/roms\n", {}},
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(hall_tool::romPathsOfSettings(c.settings, home.path().c_str()), c.paths) << c.settings;
    EXPECT_EQ(hall_tool::romPathsOfSettings("rompath $HOME/mame/roms\n", nullptr), std::vector<std::string>{});
    // A home whose name holds "$HOME" is put in once.
    const kit::ScratchDir odd("keldora-$HOME");
    fs::create_directories(odd.file("roms"));
    EXPECT_EQ(hall_tool::romPathsOfSettings("rompath $HOME/roms\n", odd.path().c_str()), std::vector<std::string>{odd.file("roms")});
}

TEST(FirstHall, TheStandInSaysWhatIsMissingExactlyAndFails) {
    const kit::ScratchDir dir("keldora-first-hall");
    const std::string missing = "No games in 'it'$(touch pwned) `x` \\n %s\nkeldora-hall new 'a'\\''b'";
    dir.write("mame32p.exe", hall_tool::missingGamesScript(missing), 0755);
    // The scratch folder's name is plain: the command line needs no quoting.
    const int status = std::system(("cd " + dir.path() + " && ./mame32p.exe pong >out 2>err").c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
    EXPECT_EQ(kit::slurp(dir.file("err")), missing + "\n");
    EXPECT_EQ(kit::slurp(dir.file("out")), "");
    EXPECT_FALSE(fs::exists(dir.file("pwned")));
}

TEST(FirstHall, WithoutAnEmulatorTheMessageNamesWhyAndTheCommand) {
    const std::string said = hall_tool::noEmulatorMessage("/home/o'neil/hall", "no mame");
    EXPECT_EQ(said, "No emulator: no mame.\nInstall MAME, put your game sets in ~/mame/roms and make your hall with\n"
                    "  keldora-hall new '/home/o'\\''neil/hall' --force --emulator mame --rompath YOUR-ROM-FOLDER");
    EXPECT_EQ(hall_tool::findEmulator("/no/such/mame").path, "");
    EXPECT_NE(hall_tool::findEmulator("/no/such/mame").why.find("/no/such/mame"), std::string::npos);
    EXPECT_EQ(hall_tool::findEmulator("/bin/sh").path, "/bin/sh");
    // A folder can be searched, but is no program.
    EXPECT_EQ(hall_tool::findEmulator("/usr/bin").path, "");
    EXPECT_EQ(hall_tool::findEmulator("/usr/bin").why, "KELDORA_EMULATOR names no emulator: /usr/bin: a folder, not a program");
}

// When keldora-hall new makes no hall, the message gives its reason (that the folders hold no
// game only when that is the reason: a failure to run the emulator is named as it is) and names
// a few of many ROM folders, once, with a command of a sensible length.
TEST(FirstHall, AHallNotMadeIsToldWithTheRealReasonAndAFewOfManyFolders) {
    const kit::ScratchDir dir("keldora-first-hall");
    std::string rompath;
    for (int i = 0; i < 20; ++i) {
        const std::string folder = dir.file("roms" + std::to_string(100 + i));
        fs::create_directory(folder);
        rompath += (rompath.empty() ? "" : ";") + folder;
    }
    ::setenv("STAND_IN_ROMPATH", rompath.c_str(), 1);
    struct Case {
        const char* toolSays;
        std::string told;
    };
    const std::string folders = dir.file("roms100") + ", " + dir.file("roms101") + ", " + dir.file("roms102") + ", " +
                                dir.file("roms103") + ", " + dir.file("roms104") + " and 15 more.\n";
    const Case cases[] = {
        {"/usr/games/mame -verifyroms: cannot be started: Argument list too long",
         "Your hall could not be made from these ROM folders: " + folders +
             "keldora-hall new said: /usr/games/mame -verifyroms: cannot be started: Argument list too long.\n"},
        {"no game could be verified, so no hall was made",
         "No games in these ROM folders: " + folders + "keldora-hall new said: no game could be verified, so no hall was made.\n"},
    };
    for (const Case& c : cases) {
        const std::string tool = dir.write("keldora-hall", std::string("#!/bin/sh\necho 'keldora-hall: ") + c.toolSays +
                                                               "' >&2\nexit 2\n", 0755);
        platform::PosixProgramRunner runner;
        hall_tool::NoProgress progress;
        const hall_tool::FirstHall first = hall_tool::makeFirstHall(
            dir.file("hall"), KELDORA_SOURCE_DIR "/tests/hall_tool/emulator/stand_in.sh", tool, runner, progress);
        EXPECT_FALSE(first.made);
        EXPECT_EQ(first.missing.substr(0, c.told.size()), c.told);
        EXPECT_NE(first.missing.find("--rompath FOLDER (each ROM folder once)"), std::string::npos) << first.missing;
        EXPECT_LT(first.missing.size(), 1000u) << first.missing;
    }
    ::unsetenv("STAND_IN_ROMPATH");
}

// Every step's last count on standard output, once; the window's picture for a step's first
// and last count (and at most every 100 ms between them).
TEST(FirstHall, ProgressTellsEachStepOnceAndPaintsItsFirstAndLastCount) {
    std::ostringstream out;
    int painted = 0;
    const auto frozen = [] { return std::chrono::steady_clock::time_point{}; };
    {
        hall_tool::FirstStartProgress progress([&](const ui::Picture& p) { painted += p.width() == 800 && p.height() == 600; },
                                               out, frozen);
        progress.show("listing", 1, 0);
        progress.show("listing", 2, 0);
        progress.show("listing", 2, 2);
        progress.show("verifying", 0, 3);
        progress.show("verifying", 1, 3);
        progress.show("verifying", 3, 3);
        progress.clear();
        progress.clear();
    }
    EXPECT_EQ(out.str(), "keldora: listing: 2/2\nkeldora: verifying: 3/3\n");
    EXPECT_EQ(painted, 4);
}

// keldora-hall's lines read back as the counts they tell; anything else is the report's.
TEST(FirstHall, ProgressLinesReadBackAsTheirCounts) {
    std::string written;
    {
        hall_tool::ProgressLines lines([&](std::string_view line) { written += line; });
        lines.show("verifying sets", 12, 40);
        lines.show("listing the emulator's machines", 7, 0);
    }
    EXPECT_EQ(written, "progress\tverifying sets\t12\t40\nprogress\tlisting the emulator's machines\t7\t0\n");
    const auto count = hall_tool::readProgressLine("progress\tverifying sets\t12\t40");
    ASSERT_TRUE(count);
    EXPECT_EQ(count->step, "verifying sets");
    EXPECT_EQ(count->done, 12u);
    EXPECT_EQ(count->found, 40u);
    for (const char* other : {"Games in the hall (1), by machine number:", "progress\tstep\t1", "progress\tstep\t1\tx",
                              "progress\tstep\t-1\t2", "progress\tstep\t\t2", "progress\tstep\t99999999999999999999999\t1"})
        EXPECT_FALSE(hall_tool::readProgressLine(other)) << other;
}

}  // namespace

namespace {

// The settings' emulator options reach keldora-hall new, one --emulator-option each, in order.
TEST(FirstHall, TheEmulatorOptionsGoToKeldoraHallNew) {
    const kit::ScratchDir dir("keldora-first-hall");
    fs::create_directories(dir.file("roms"));
    ::setenv("STAND_IN_ROMPATH", dir.file("roms").c_str(), 1);
    const std::string tool = dir.write("keldora-hall", "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$(dirname \"$0\")/args\"\nexit 2\n", 0755);
    platform::PosixProgramRunner runner;
    hall_tool::NoProgress progress;
    hall_tool::makeFirstHall(dir.file("hall"), KELDORA_SOURCE_DIR "/tests/hall_tool/emulator/stand_in.sh", tool, runner,
                             progress, {"-skip_gameinfo", "-nowindow"});
    ::unsetenv("STAND_IN_ROMPATH");
    const std::string args = kit::slurp(dir.file("args"));
    EXPECT_NE(args.find("\n--emulator-option\n-skip_gameinfo\n--emulator-option\n-nowindow\n"), std::string::npos) << args;
}

}  // namespace
