// keldora --user-hall's first start as a new user meets it, from a tree laid out as installed
// (keldora-hall and the example hall beside the program) and a home folder of its own: the hall made from the
// emulator's own ROM paths, its progress in the window, Debian's mame with a ROM-less set,
// and the example whose emulator says what is missing when there is no emulator or no game;
// and the ways it is ended or crossed: the window closed, keldora killed, an emulator that
// leaves a child behind, a second first start at the same time.
#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "e2e/harness.h"

namespace fs = std::filesystem;
using namespace e2e;

namespace {

const std::string kStandIn = KELDORA_SOURCE_DIR "/tests/hall_tool/emulator/stand_in.sh";

struct Installed {
    kit::ScratchDir scratch{"keldora-first-start"};
    const fs::path root = scratch.path();
    const fs::path home = root / "home";
    const fs::path hall = home / ".local/share/keldora/hall";
    const std::string program = (root / "bin/keldora").string();

    Installed() {
        fs::create_directories(root / "bin");
        fs::copy_file(KELDORA_BINARY, program);
        fs::copy_file(KELDORA_HALL_BINARY, root / "bin/keldora-hall");
        fs::create_directories(root / "share/keldora");
        fs::copy(KELDORA_SOURCE_DIR "/example", root / "share/keldora/example", fs::copy_options::recursive);
        fs::create_directories(home);
    }
    void write(const fs::path& file, const std::string& bytes = {}) const {
        fs::create_directories(file.parent_path());
        std::ofstream(file) << bytes;
    }
    // The first start's log, under HOME.
    const fs::path log = home / ".local/state/keldora/first-start.log";

    // keldora --user-hall with HOME here, no XDG_DATA_HOME nor XDG_STATE_HOME and `environment`.
    std::unique_ptr<kit::HallRun> start(std::vector<std::string> environment) const {
        environment.push_back("HOME=" + home.string());
        environment.push_back("XDG_DATA_HOME");
        environment.push_back("XDG_STATE_HOME");
        HallFiles files;
        files.recordingEmulator = false;
        files.arguments = {"--user-hall"};
        return std::make_unique<kit::HallRun>(program, files, RunOptions{.environment = environment});
    }
};

void opens(kit::HallRun& run, std::chrono::milliseconds timeout = 30s) {
    ASSERT_TRUE(run.waitFor([](const json& j) { return j["ev"] == "start"; }, timeout))
        << run.lastRecord() << "\nstdout:\n" << run.readFile("stdout.txt") << "\nstderr:\n" << run.stderrText();
}

// The first start tells what it made: waits until the window shows it (said on standard output).
void tellsWhatItMade(kit::HallRun& run, const Installed& tree, std::chrono::milliseconds timeout = 60s) {
    const std::string said = "keldora: first start: the whole report is in " + tree.log.string() + "\n";
    ASSERT_TRUE(waitUntil([&] { return run.readFile("stdout.txt").find(said) != std::string::npos; }, timeout))
        << "stdout:\n" << run.readFile("stdout.txt") << "\nstderr:\n" << run.stderrText();
}

// The first start's result, told in the window and gone on from with Return; then the hall opens.
void goesOnToTheHall(kit::HallRun& run, const Installed& tree, std::chrono::milliseconds timeout = 60s) {
    tellsWhatItMade(run, tree, timeout);
    pressKey(run.window(30s), "Return");
    opens(run);
}

}  // namespace

TEST(FirstStart, MakesTheHallFromTheEmulatorsRomPathsOpensItAndNeverMakesItAgain) {
    const Installed tree;
    tree.write(tree.home / "roms/robby.zip", "PK");
    tree.write(tree.home / "roms/arcade/pong.zip", "PK");
    {
        // $HOME is the only thing expanded; a folder that is not there is passed over.
        const auto run = tree.start({"KELDORA_EMULATOR=" + kStandIn, "STAND_IN_ROMPATH=$HOME/roms;/no/such/$(folder)"});
        goesOnToTheHall(*run, tree);
        const std::string out = run->readFile("stdout.txt");
        EXPECT_NE(out.find("keldora: verifying sets: 2/2\n"), std::string::npos) << out;
        EXPECT_NE(out.find("keldora: first start: made your hall in " + tree.hall.string()), std::string::npos) << out;
        run->stop();
    }
    const std::string list = kit::slurp(tree.hall / "KELDORA.dat");
    EXPECT_NE(list.find("[GAME]\r\npong,Pong & Doubles\r\nrobby,The Adventures of Robby Roto!\r\n[END]"), std::string::npos)
        << list;
    EXPECT_NE(kit::slurp(tree.hall / "mame32p.exe").find("'" + (tree.home / "roms").string() + ";"), std::string::npos);

    // The user's hall is theirs: another start with another emulator leaves it as it is.
    tree.write(tree.hall / "KELDORA.dat", "[GAME]\r\nrobby,Mine\r\n[END]\r\n");
    const auto again = tree.start({"KELDORA_EMULATOR=/no/such/mame"});
    opens(*again);
    again->stop();
    EXPECT_EQ(kit::slurp(tree.hall / "KELDORA.dat"), "[GAME]\r\nrobby,Mine\r\n[END]\r\n");
    EXPECT_EQ(again->readFile("stdout.txt"), "");
}

// While the emulator verifies the sets, the window shows the hall's wall and the panel with
// the last step's count, its bar filled; a signal then ends the making and leaves no hall.
TEST(FirstStart, ShowsHowFarItHasComeInTheWindow) {
    const Installed tree;
    tree.write(tree.home / "roms/robby.zip", "PK");
    const std::string pids = (tree.root / "pids").string();
    const auto run = tree.start({"KELDORA_EMULATOR=" + kStandIn, "STAND_IN_ROMPATH=$HOME/roms",
                                 "STAND_IN_HANG_ON=-verifyroms", "STAND_IN_PIDS=" + pids});
    ASSERT_TRUE(waitUntil([&] { return kit::readLines(pids).size() == 2; }, 30s)) << run->stderrText();
    const unsigned long window = run->window();
    ASSERT_NE(window, 0u);
    // The panel is centred; its bar runs from x 255 to 544 at rows 346 to 360.
    const ui::Rgb yellow{255, 255, 0};
    // The bar's two ends in one picture: a picture caught between two steps may show the bar
    // of one step at one end and the next step's at the other.
    std::optional<Screenshot> filled;
    ASSERT_TRUE(waitUntil(
        [&] {
            Screenshot s = screenshotOf(window);
            if (!(s.at(540, 353) == yellow && s.at(256, 353) == yellow)) return false;
            filled = std::move(s);
            return true;
        },
        10s));
    const Screenshot& shot = *filled;
    EXPECT_EQ(shot.at(400, 300), (ui::Rgb{0, 0, 128}));  // the panel's navy
    EXPECT_NE(shot.at(20, 20), (ui::Rgb{0, 0, 0}));      // the wall

    run->stop();
    EXPECT_FALSE(fs::exists(tree.hall));
    EXPECT_NE(run->stderrText().find("stopped by a signal while making the hall"), std::string::npos) << run->stderrText();
}

// Before the hall opens, the window tells what was made, or why nothing of the player's own
// was, where the whole report is kept; Return goes on to the hall, closing the window ends the
// program as closing the hall does.
TEST(FirstStart, TellsWhatItMadeInTheWindowAndTheLogBeforeTheHallOpens) {
    struct Case {
        const char* what;
        std::vector<std::string> sets;
        std::vector<std::string> logSays;
        bool close;
    };
    for (const Case& c : {Case{"some sets left out, gone on with Return",
                               {"robby.zip", "neogeo.zip", "badset.zip"},
                               {"Made your hall.\n", "Left out (2):\n", "  neogeo  a BIOS set\n",
                                "  badset  not verified: romset badset is bad\n"},
                               false},
                          Case{"none placed, the window closed",
                               {"badset.zip"},
                               {"No hall of your games was made; the example hall was copied in its place.\n",
                                "No games in these ROM folders: ", "keldora-hall new '",
                                "Games in the hall (0)"},
                               true}}) {
        SCOPED_TRACE(c.what);
        const Installed tree;
        for (const std::string& set : c.sets) tree.write(tree.home / "roms" / set, "PK");
        const auto run = tree.start({"KELDORA_EMULATOR=" + kStandIn, "STAND_IN_ROMPATH=$HOME/roms"});
        tellsWhatItMade(*run, tree);
        const std::string log = kit::slurp(tree.log);
        for (const std::string& part : c.logSays) EXPECT_NE(log.find(part), std::string::npos) << part << "\n" << log;
        EXPECT_NE(log.find("ROM folders: " + (tree.home / "roms").string() + "\n"), std::string::npos) << log;

        const unsigned long window = run->window(30s);
        ASSERT_NE(window, 0u);
        if (c.close) {
            // The result's panel fills the window but for a band of the wall; its heading is
            // yellow. (Looked at where it stays 30 s: a hall made opens after 8 s by itself.)
            const Screenshot shot = screenshotOf(window);
            EXPECT_EQ(shot.at(30, 300), (ui::Rgb{0, 0, 128}));
            EXPECT_NE(shot.at(10, 300), (ui::Rgb{0, 0, 128}));
            int heading = 0;
            for (int y = 40; y < 60; ++y)
                for (int x = 20; x < 780; ++x) heading += shot.at(x, y) == (ui::Rgb{255, 255, 0});
            EXPECT_GT(heading, 0);
            EXPECT_TRUE(run->records().empty()) << "the hall opened before the player went on";

            closeWindow(window);
            EXPECT_EQ(run->waitExit(30s), 0) << run->stderrText();
            ASSERT_FALSE(run->records().empty());
            EXPECT_EQ(run->records().back()["ev"], "end");
            EXPECT_EQ(run->records().back()["by"], "close");
            EXPECT_EQ(run->records().size(), 1u);
        } else {
            pressKey(window, "Return");
            opens(*run);
            run->stop();
        }
    }
}

TEST(FirstStart, DebiansMameMakesAHallOfARomLessSet) {
    if (access("/usr/games/mame", X_OK) != 0) GTEST_SKIP() << "Debian's mame is not installed";
    const Installed tree;
    tree.write(tree.home / "mame/roms/pong.zip");
    // Not in PATH: found where Debian puts it.
    const auto run = tree.start({"KELDORA_EMULATOR", "PATH=/usr/bin:/bin"});
    goesOnToTheHall(*run, tree, 180s);
    run->stop();
    EXPECT_NE(kit::slurp(tree.hall / "KELDORA.dat").find("\r\npong,Pong"), std::string::npos)
        << run->readFile("stdout.txt");
}

// The example hall opens, and its emulator says on standard error, with status 1, what is
// missing and the command that makes the hall (which keldora shows in its error window).
TEST(FirstStart, WithoutEmulatorOrGamesTheExampleSaysWhatIsMissing) {
    struct Case {
        const char* emulator;
        const char* says;
    };
    for (const Case& c : {Case{"/no/such/mame", "No emulator: KELDORA_EMULATOR names no emulator: /no/such/mame"},
                          Case{kStandIn.c_str(), "No games in these ROM folders: "}}) {
        const Installed tree;
        fs::create_directories(tree.home / "roms");
        const auto run = tree.start({std::string("KELDORA_EMULATOR=") + c.emulator, "STAND_IN_ROMPATH=$HOME/roms"});
        goesOnToTheHall(*run, tree);
        run->stop();
        EXPECT_EQ(kit::slurp(tree.hall / "KELDORA.dat"), kit::slurp(KELDORA_SOURCE_DIR "/example/KELDORA.dat"));
        const Outcome started = runCaptured({"./mame32p.exe", "pong"}, {}, tree.hall.string());
        EXPECT_EQ(started.status, 1) << c.emulator;
        EXPECT_NE(started.err.find(c.says), std::string::npos) << started.err;
        EXPECT_NE(started.err.find("keldora-hall new '" + tree.hall.string() + "' --force --emulator "), std::string::npos)
            << started.err;
        EXPECT_NE(run->readFile("stdout.txt").find(c.says), std::string::npos) << c.emulator;
    }
}

namespace {

// The process ids a stand-in wrote to `file`, once there are `count` of them (fails the test
// when they do not come).
std::vector<int> pidsIn(const std::string& file, std::size_t count, kit::HallRun& run) {
    std::vector<int> pids;
    EXPECT_TRUE(waitUntil([&] { return kit::readLines(file).size() >= count; }, 30s)) << run.stderrText();
    for (const std::string& line : kit::readLines(file)) pids.push_back(std::stoi(line));
    return pids;
}

// Where the stand-in emulator writes its process ids.
std::string pidsFile(const Installed& tree) { return (tree.root / "pids").string(); }

// The stand-in emulator with one set in ~/roms, misbehaving as `misbehaviour` says
// (STAND_IN_HANG_ON=… or STAND_IN_LEAVE_ON=…); its process ids go to the file pidsFile(tree).
std::vector<std::string> misbehavingEmulator(const Installed& tree, const std::string& misbehaviour) {
    tree.write(tree.home / "roms/robby.zip", "PK");
    return {"KELDORA_EMULATOR=" + kStandIn, "STAND_IN_ROMPATH=$HOME/roms", misbehaviour,
            "STAND_IN_PIDS=" + pidsFile(tree)};
}

// The parent of process `pid`.
int parentOf(int pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    const std::size_t close = line.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream rest(line.substr(close + 2));
    char state;
    int parent = -1;
    rest >> state >> parent;
    return parent;
}

bool allGone(const std::vector<int>& pids) {
    return std::none_of(pids.begin(), pids.end(), [](int pid) { return stillRunning(pid); });
}

// Nothing of the hall is left in the folder it is made in: neither the hall nor a half-made one.
std::vector<std::string> entriesOf(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) names.push_back(entry.path().filename().string());
    return names;
}

}  // namespace

// Closing the window or pressing Escape while the hall is made ends the first start at once, as
// SIGTERM does: the emulator and what it started ended, nothing made, status 1.
TEST(FirstStart, ClosingTheWindowOrEscapeEndsItAtOnceAndMakesNothing) {
    struct Case {
        const char* what;
        const char* hangingRequest;  // keldora's own (-showconfig) or keldora-hall's
        bool escape;
    };
    for (const Case& c : {Case{"closed while keldora-hall runs", "-verifyroms", false},
                          Case{"Escape while keldora-hall runs", "-verifyroms", true},
                          Case{"closed while the emulator tells its settings", "-showconfig", false}}) {
        SCOPED_TRACE(c.what);
        const Installed tree;
        const auto run = tree.start(misbehavingEmulator(tree, std::string("STAND_IN_HANG_ON=") + c.hangingRequest));
        const std::vector<int> emulator = pidsIn(pidsFile(tree), 2, *run);
        const unsigned long window = run->window(30s);
        ASSERT_NE(window, 0u) << run->stderrText();
        if (c.escape)
            pressKey(window, "Escape");
        else
            closeWindow(window);
        EXPECT_EQ(run->waitExit(30s), 1) << run->stderrText();
        EXPECT_TRUE(waitUntil([&] { return allGone(emulator); }, 30s)) << "the emulator or its child outlived the start";
        EXPECT_NE(run->stderrText().find("stopped from the window while making the hall in " + tree.hall.string() +
                                         "; nothing was made"),
                  std::string::npos)
            << run->stderrText();
        EXPECT_EQ(entriesOf(tree.hall.parent_path()), std::vector<std::string>{}) << "no hall, whole or half-made";
        for (int pid : emulator) kill(pid, SIGKILL);
    }
}

// An emulator that answers and leaves a child holding its output open is taken at its word
// when it exits; the child is ended with its group.
TEST(FirstStart, AnEmulatorsLeftoverChildHoldingItsOutputIsNotWaitedFor) {
    const Installed tree;
    const auto run = tree.start(misbehavingEmulator(tree, "STAND_IN_LEAVE_ON=-showconfig"));
    // Well within the 120 s a request may take.
    goesOnToTheHall(*run, tree, 60s);
    EXPECT_NE(run->readFile("stdout.txt").find("keldora: first start: made your hall in "), std::string::npos)
        << run->readFile("stdout.txt");
    const std::vector<int> leftover = pidsIn(pidsFile(tree), 1, *run);
    EXPECT_TRUE(waitUntil([&] { return allGone(leftover); }, 30s)) << "the emulator's leftover child is still there";
    run->stop();
    for (int pid : leftover) kill(pid, SIGKILL);
}

// keldora killed outright while keldora-hall asks the emulator: neither of them, nor the
// emulator's own child, runs on.
TEST(FirstStart, KilledOutrightItLeavesNothingOfTheMakingRunning) {
    const Installed tree;
    const auto run = tree.start(misbehavingEmulator(tree, "STAND_IN_HANG_ON=-verifyroms"));
    std::vector<int> making = pidsIn(pidsFile(tree), 2, *run);
    const int hallTool = parentOf(making.front());
    ASSERT_EQ(parentOf(hallTool), run->pid()) << "keldora-hall runs the emulator for keldora";
    making.push_back(hallTool);
    run->kill();
    EXPECT_TRUE(waitUntil([&] { return allGone(making); }, 30s)) << "keldora-hall or the emulator outlived keldora";
    for (int pid : making) kill(pid, SIGKILL);
}

// A second first start while the first makes the hall is told so, makes nothing and prints
// none of the first one's report; the first goes on.
TEST(FirstStart, ASecondFirstStartMeanwhileIsToldAndMakesNothing) {
    const Installed tree;
    const std::vector<std::string> environment = misbehavingEmulator(tree, "STAND_IN_HANG_ON=-verifyroms");
    const std::string pids = pidsFile(tree);
    const auto first = tree.start(environment);
    const std::vector<int> emulator = pidsIn(pids, 2, *first);

    const auto second = tree.start(environment);
    const std::string told =
        "keldora: another first start is making the hall in " + tree.hall.string() + "; try again when it has finished";
    EXPECT_TRUE(second->stderrShows(told, 30s)) << second->stderrText();
    const unsigned long box = second->window(30s);  // its error window (the first's has the same title)
    ASSERT_NE(box, 0u);
    pressKey(box, "Return");
    EXPECT_EQ(second->waitExit(30s), 1) << second->stderrText();
    EXPECT_EQ(second->readFile("stdout.txt"), "");
    EXPECT_EQ(kit::readLines(pids).size(), 2u) << "the second asked the emulator too";
    EXPECT_TRUE(first->running());

    first->stop();
    EXPECT_FALSE(fs::exists(tree.hall));
    for (int pid : emulator) kill(pid, SIGKILL);
}
