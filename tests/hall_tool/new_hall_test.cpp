// keldora-hall new against a stand-in emulator that answers from small fixture files: what it
// takes and leaves out, the hall it writes, and what it does when the emulator misbehaves.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <algorithm>
#include <map>
#include <sstream>

#include "hall_tool/building_check.h"
#include "hall_tool/check_report.h"
#include "hall_tool/hall_check.h"
#include "hall_tool/hall_folder.h"
#include "hall_tool/hall_layout_maker.h"
#include "hall_tool/new_hall.h"
#include "platform/program_runner.h"
#include "platform/xml_machine_list.h"

namespace {

using namespace hall_tool_test;
using hall_tool_test::HallFolder;  // not the hall library's own
namespace fs = std::filesystem;

const std::string kStandIn = KELDORA_SOURCE_DIR "/tests/hall_tool/emulator/stand_in.sh";


// A ROM folder with archives and folders of sets the stand-in knows, and things that are not sets.
struct RomFolder {
    ScratchDir dir;
    RomFolder() {
        for (const char* f : {"robby.zip", "gridlee.7z", "neogeo.zip", "badset.zip", "mechgame.zip", "noscreen.zip",
                              "z80.zip", "unknown.zip", "README.txt", "Bad Name.zip"})
            dir.write(f, "PK");
        fs::create_directory(dir.file("dezaemon"));
    }
};

// The stand-in's sets game0000.zip… (as STAND_IN_MANY makes them) in `dir`.
void writeSets(const ScratchDir& dir, int count) {
    for (int i = 0; i < count; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "game%04d.zip", i);
        dir.write(name, "PK");
    }
}

class Environment {
public:
    Environment(const char* name, const std::string& value) : name_(name) { ::setenv(name, value.c_str(), 1); }
    ~Environment() { ::unsetenv(name_); }

private:
    const char* name_;
};

struct NewHall : testing::Test {
    RomFolder roms;
    ScratchDir parent;
    platform::PosixProgramRunner runner;
    hall_tool::NewHallOptions options;
    fs::path hall;

    NewHall() {
        hall = parent.file("hall");
        options.folder = hall.string();
        options.emulator = kStandIn;
        options.romPaths = {roms.dir.file("")};
        options.timeLimit = std::chrono::seconds(20);
    }
    hall_tool::NewHallResult make() { return hall_tool::makeHall(options, runner, platform::readMachineList); }
    // Nothing but what the test put there: no hall folder, no temporary folder.
    std::vector<std::string> parentEntries() {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(parent.file(""))) names.push_back(e.path().filename().string());
        return names;
    }
};

TEST_F(NewHall, TakesThePlayableVerifiedSetsByTitleAndSaysWhichItLeftOut) {
    const hall_tool::NewHallResult r = make();
    ASSERT_EQ(r.error, "") << r.report;
    const std::string list = slurp((hall / "KELDORA.dat").string());
    // By title: Dézaemon, Gridlee, The Adventures of Robby Roto!; the vertical Dézaemon goes to
    // a table, numbered after the back wall's cabinets.
    EXPECT_THAT(list, testing::HasSubstr("[GAME]\r\ngridlee,Gridlee\r\nrobby,The Adventures of Robby Roto!\r\n"
                                         "dezaemon,Dézaemon ポン\r\n[END]\r\n"));
    EXPECT_THAT(r.report, testing::HasSubstr("neogeo  a BIOS set"));
    EXPECT_THAT(r.report, testing::HasSubstr("mechgame  a mechanical machine"));
    EXPECT_THAT(r.report, testing::HasSubstr("noscreen  not runnable"));
    EXPECT_THAT(r.report, testing::HasSubstr("badset  not verified: romset badset is bad"));
    EXPECT_THAT(r.report, testing::Not(testing::HasSubstr("unknown")));
    EXPECT_THAT(r.report, testing::HasSubstr("1  gridlee  Gridlee (1983, Videa)"));

    const hall_tool::HallCheck check = hall_tool::checkHall(hall.string());
    EXPECT_EQ(hall_tool::checkStatus(check), 0) << hall_tool::checkText(check, false);
    EXPECT_EQ(check.state.games[3].title, "Dézaemon ポン");
    EXPECT_EQ(parentEntries(), std::vector<std::string>{"hall"});
}

// Every step of the run, in the order they come, with each count shown.
struct StepsSeen : hall_tool::Progress {
    std::vector<std::string> steps;
    std::vector<std::vector<std::pair<std::size_t, std::size_t>>> counts;
    bool clearedLast = false;
    void show(std::string_view step, std::size_t done, std::size_t found) override {
        if (steps.empty() || steps.back() != step) {
            steps.emplace_back(step);
            counts.emplace_back();
        }
        counts.back().push_back({done, found});
        clearedLast = false;
    }
    void clear() override { clearedLast = true; }
};

TEST_F(NewHall, TellsHowFarEachStepHasComeAndEndsEachAtAllItsSets) {
    StepsSeen seen;
    ASSERT_EQ(hall_tool::makeHall(options, runner, platform::readMachineList, seen).error, "");
    EXPECT_THAT(seen.steps, testing::ElementsAre("looking for sets in the ROM paths", "listing the emulator's machines",
                                                 "reading the sets' titles", "verifying sets"));
    for (std::size_t i = 0; i < seen.steps.size(); ++i) {
        const auto& counts = seen.counts[i];
        for (std::size_t k = 1; k < counts.size(); ++k) EXPECT_LE(counts[k - 1].first, counts[k].first) << seen.steps[i];
        EXPECT_EQ(counts.back().first, counts.back().second) << seen.steps[i];
    }
    // The ROM folder holds 9 set names, 7 of them among the 12 machines the emulator lists;
    // the BIOS, the mechanical and the non-runnable machine are not verified.
    const auto counted = [](std::size_t done, std::size_t found) { return std::make_pair(done, found); };
    EXPECT_EQ(seen.counts[0].back(), counted(9, 9)) << "looking";
    EXPECT_EQ(seen.counts[1].back(), counted(12, 12)) << "listing";
    EXPECT_EQ(seen.counts[2].back(), counted(7, 7)) << "reading";
    EXPECT_EQ(seen.counts[3].back(), counted(4, 4)) << "verifying";
    EXPECT_TRUE(seen.clearedLast);
}

// Asked about several sets, MAME names only those it finds, and counts them at the end (on its
// standard error when one is not OK); sets in a folder of a ROM path are found, and that folder
// becomes a ROM path unless the emulator could not be given it.
TEST_F(NewHall, GivesTheEmulatorsReasonAndFindsSetsOneFolderDown) {
    const Environment missing("STAND_IN_MISSING", "robby");
    fs::create_directory(roms.dir.file("arcade"));
    roms.dir.write("arcade/pong.zip", "PK");
    fs::create_directory(roms.dir.file("a;b"));
    roms.dir.write("a;b/pacman.zip", "PK");
    const hall_tool::NewHallResult r = make();
    ASSERT_EQ(r.error, "") << r.report;
    EXPECT_THAT(r.report, testing::HasSubstr("robby  not verified: the emulator names only the sets it finds, and said "
                                             "\"4 romsets found, 3 were OK.\""));
    const fs::path arcade = fs::path(roms.dir.file("arcade")).lexically_normal();
    EXPECT_THAT(r.report, testing::HasSubstr("ROM path added: " + arcade.string()));
    EXPECT_THAT(slurp((hall / "KELDORA.dat").string()), testing::HasSubstr("pong,Pong & Doubles\r\n"));
    EXPECT_THAT(slurp((hall / "mame32p.exe").string()), testing::HasSubstr(";" + arcade.string() + "'"));
    EXPECT_THAT(r.report, testing::HasSubstr("Hint: " + fs::path(roms.dir.file("a;b")).lexically_normal().string() + " holds 1 set(s)"));
    EXPECT_THAT(slurp((hall / "KELDORA.dat").string()), testing::Not(testing::HasSubstr("pacman,")));
}

TEST_F(NewHall, TheSameInputsGiveTheSameHallByteForByte) {
    ASSERT_EQ(make().error, "");
    options.folder = parent.file("again");
    ASSERT_EQ(make().error, "");
    for (const char* f : {"KELDORA.MAP", "KELDORA.dat", "mame32p.exe"})
        EXPECT_EQ(slurp((hall / f).string()), slurp(parent.file("again") + "/" + f)) << f;
}

TEST_F(NewHall, NamedGamesComeInTheirOrderAndAreVerifiedWithoutAFileOfTheirs) {
    options.gamesGiven = true;
    options.games = {"pong", "robby", "pacmanf"};
    const hall_tool::NewHallResult r = make();
    ASSERT_EQ(r.error, "") << r.report;
    EXPECT_THAT(slurp((hall / "KELDORA.dat").string()),
                testing::HasSubstr("[GAME]\r\npong,Pong & Doubles\r\nrobby,The Adventures of Robby Roto!\r\n"));
    EXPECT_THAT(slurp((hall / "KELDORA.dat").string()), testing::HasSubstr("pacmanf,Pac-Man (speedup hack)\r\n[END]"));

    options.games = {"nosuchgame"};
    options.folder = parent.file("other");
    EXPECT_THAT(make().error, testing::HasSubstr("nosuchgame: not a machine"));
}

// A machine titled as a marker ("[END]", "[GAME]") is written so that the list never reads it
// as one: no game after it is lost, and the report tells what the written list gives.
TEST_F(NewHall, TitlesThatReadAsMarkersLoseNoGame) {
    const Environment mode("STAND_IN_MODE", "markers");
    options.gamesGiven = true;
    options.games = {"pong", "robby", "gridlee", "pacman"};
    const hall_tool::NewHallResult r = make();
    ASSERT_EQ(r.error, "") << r.report;
    const hall_tool::HallCheck check = hall_tool::checkHall(hall.string());
    EXPECT_EQ(hall_tool::checkStatus(check), 0) << hall_tool::checkText(check, false);
    ASSERT_EQ(check.listFacts.pairs, 4u) << slurp((hall / "KELDORA.dat").string());
    std::vector<std::string> games;
    for (int n = 1; n <= 4; ++n) games.push_back(check.state.games[std::size_t(n)].shortName + "=" + check.state.games[std::size_t(n)].title);
    EXPECT_THAT(games, testing::UnorderedElementsAre("pong=Pong", "robby=[END] ", "gridlee=  [GAME] ", "pacman=[END] "));
    EXPECT_THAT(r.report, testing::HasSubstr("Games in the hall (4)"));
    for (const std::string& g : games) {
        const std::size_t is = g.find('=');
        EXPECT_THAT(r.report, testing::HasSubstr(g.substr(0, is) + "  " + g.substr(is + 1))) << g;
    }
}

// Asked about one set it does not find, MAME prints nothing on its standard output, says so on
// its standard error and exits with status 2.
TEST_F(NewHall, TheEmulatorsWordsOfOneSetComeFromItsStandardError) {
    const Environment missing("STAND_IN_MISSING", "robby");
    options.gamesGiven = true;
    options.games = {"robby"};
    const hall_tool::NewHallResult r = make();
    EXPECT_EQ(r.error, "no game could be verified, so no hall was made");
    EXPECT_THAT(r.report, testing::HasSubstr("robby  not verified: romset \"robby\" not found!\n"));
}

// A clone goes in unless its parent does, and the report says which rule put it in.
TEST_F(NewHall, AClonePlacedOrLeftOutByItsParent) {
    struct Case {
        const char* name;
        std::vector<std::string> sets;  // in the ROM folder
        bool clones;
        const char* missing;                 // a set the emulator does not find
        std::vector<std::string> placed;     // of `sets`; the others are left out
        std::vector<std::string> reported;
    };
    const Case cases[] = {
        {"parent here", {"pacman", "pacmanf"}, false, "", {"pacman"},
         {"pacmanf  a clone of pacman, which is in the hall (--clones takes clones)"}},
        {"parent absent", {"pacmanf"}, false, "", {"pacmanf"},
         {"pacmanf  Pac-Man (speedup hack) (1980, hack); a clone of pacman, which is not here\n"}},
        {"two clones of one absent parent", {"pacmanf", "pacmod"}, false, "", {"pacmanf", "pacmod"},
         {"pacmanf  Pac-Man (speedup hack) (1980, hack); a clone of pacman, which is not here\n",
          "pacmod  Pac-Man (modified) (1981, hack); a clone of pacman, which is not here\n"}},
        {"parent not verified", {"pacman", "pacmanf"}, false, "pacman", {"pacmanf"},
         {"pacman  not verified: ", "pacmanf  Pac-Man (speedup hack) (1980, hack); a clone of pacman, which is left out\n"}},
        {"a clone of a BIOS set", {"neogeo", "neogeoa", "robby"}, false, "", {"robby"},
         {"neogeo  a BIOS set", "neogeoa  a BIOS set"}},
        {"--clones", {"pacman", "pacmanf"}, true, "", {"pacman", "pacmanf"},
         {"pacmanf  Pac-Man (speedup hack) (1980, hack); a clone of pacman, taken by --clones\n"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Environment missing("STAND_IN_MISSING", c.missing);
        ScratchDir romFolder;
        for (const std::string& set : c.sets) romFolder.write(set + ".zip", "PK");
        options.romPaths = {romFolder.file("")};
        options.clones = c.clones;
        options.folder = parent.file(std::string("hall ") + c.name);
        const hall_tool::NewHallResult r = make();
        ASSERT_EQ(r.error, "") << r.report;
        const std::string list = slurp(options.folder + "/KELDORA.dat");
        for (const std::string& set : c.sets) {
            const bool placed = std::find(c.placed.begin(), c.placed.end(), set) != c.placed.end();
            EXPECT_EQ(list.find("\n" + set + ",") != std::string::npos, placed) << set << "\n" << r.report;
        }
        for (const std::string& line : c.reported) EXPECT_THAT(r.report, testing::HasSubstr(line));
    }
}

TEST_F(NewHall, AnExistingFileIsOverwrittenOnlyWithForce) {
    fs::create_directory(hall);
    std::ofstream(hall / "KELDORA.dat") << "mine";
    std::ofstream(hall / "notes.txt") << "keep";
    const hall_tool::NewHallResult r = make();
    EXPECT_THAT(r.error, testing::HasSubstr("KELDORA.dat: exists (--force overwrites it)"));
    EXPECT_EQ(slurp((hall / "KELDORA.dat").string()), "mine");
    EXPECT_FALSE(fs::exists(hall / "KELDORA.MAP"));

    options.force = true;
    ASSERT_EQ(make().error, "");
    EXPECT_THAT(slurp((hall / "KELDORA.dat").string()), testing::HasSubstr("[GAME]"));
    EXPECT_EQ(slurp((hall / "notes.txt").string()), "keep");
    EXPECT_EQ(parentEntries(), std::vector<std::string>{"hall"});
}

struct Misbehaviour {
    const char* name;
    const char* mode;
    const char* says;
};

class UntrustedEmulator : public NewHall, public testing::WithParamInterface<Misbehaviour> {};

TEST_P(UntrustedEmulator, GivesAClearErrorAndLeavesNoHallBehind) {
    const Misbehaviour& m = GetParam();
    const Environment mode("STAND_IN_MODE", m.mode);
    options.timeLimit = std::chrono::seconds(1);
    const hall_tool::NewHallResult r = make();
    EXPECT_THAT(r.error, testing::HasSubstr(m.says));
    EXPECT_TRUE(parentEntries().empty()) << "no hall folder, no temporary folder";
}

INSTANTIATE_TEST_SUITE_P(
    EachWay, UntrustedEmulator,
    testing::Values(Misbehaviour{"Hangs", "hang", "-listfull: gave no complete answer within 1 s"},
                    Misbehaviour{"ExitsNonZero", "fail", "-listfull: exited with status 3 (stand-in: something went wrong)"},
                    Misbehaviour{"PrintsNothing", "silent", "-listfull: printed nothing"},
                    Misbehaviour{"LeavesAChildHoldingItsOutput", "orphan", "no game set to put in the hall"},
                    Misbehaviour{"BrokenXml", "broken", "-listxml: the machine list is not well-formed XML"},
                    Misbehaviour{"EntityExpansion", "laughs", "-listxml: the machine list"},
                    Misbehaviour{"ExternalEntity", "external", "-listxml: the machine list uses an entity of its own"}),
    [](const testing::TestParamInfo<Misbehaviour>& info) { return info.param.name; });

TEST_F(NewHall, NothingToPutInTheHallIsAnError) {
    options.romPaths = {parent.file("")};
    const hall_tool::NewHallResult r = make();
    EXPECT_THAT(r.error, testing::HasSubstr("no game set to put in the hall"));
    EXPECT_TRUE(parentEntries().empty());
}

TEST_F(NewHall, ARomPathWithASemicolonIsRefusedForTheEmulatorWouldSplitIt) {
    fs::create_directory(parent.file("a;b"));
    options.romPaths = {parent.file("a;b")};
    EXPECT_THAT(make().error, testing::HasSubstr("cannot hold one"));
}

// More than a hall holds (27 games; 30, once one hall's most, among them) makes a building: the
// given folder the hub, the halls in folders of it, every set in exactly one hall of at most
// 26 with its door back, each hall at most two doors from the hub, and every hall sound without
// a note (nothing the window cuts off, no door behind the start cell).
TEST_F(NewHall, MoreGamesThanAHallHoldsMakeABuildingWithEveryGameInOneHall) {
    const std::pair<int, hall_tool::GroupBy> runs[] = {{30, hall_tool::GroupBy::Title}, {40, hall_tool::GroupBy::Title},
                                                       {300, hall_tool::GroupBy::Title}, {300, hall_tool::GroupBy::Maker}};
    for (const auto& [sets, by] : runs) {
        const Environment many("STAND_IN_MANY", std::to_string(sets));
        RomFolder own;
        writeSets(own.dir, sets);
        options.romPaths = {own.dir.file("")};
        options.groupBy = by;
        options.force = true;
        const hall_tool::NewHallResult r = make();
        ASSERT_EQ(r.error, "") << r.report;
        EXPECT_THAT(r.report, testing::HasSubstr("for " + std::to_string(sets) + " games"));
        EXPECT_THAT(r.report, testing::Not(testing::HasSubstr("beyond the")));

        const hall_tool::BuildingCheck building = hall_tool::checkBuilding(hall.string());
        EXPECT_EQ(hall_tool::checkAllStatus(building), 0) << hall_tool::checkAllText(building, true);
        std::map<std::string, int> hallsOf;
        std::map<std::string, int> doorsFromHub{{hall.string(), 0}};
        for (const hall_tool::HallCheck& h : building.halls) {
            ASSERT_TRUE(doorsFromHub.count(h.folder)) << h.folder << " reached before its way in";
            EXPECT_LE(doorsFromHub[h.folder], 3) << h.folder;
            EXPECT_LE(h.gamesStored(), hall_tool::kMostGamesBehindDoor) << h.folder;
            EXPECT_TRUE(h.problems.empty()) << hall_tool::checkText(h, true);
            for (int n = 1; n <= h.gamesStored(); ++n) ++hallsOf[h.state.games[std::size_t(n)].shortName];
            for (const hall_tool::DoorPlace& d : h.doors) {
                EXPECT_TRUE(d.faceable && d.wayBack && d.targetProblem.empty()) << h.folder << " to " << d.door.target;
                doorsFromHub.try_emplace(d.targetFolder, doorsFromHub[h.folder] + 1);
            }
            if (h.folder != hall.string()) {
                EXPECT_EQ(h.doors.front().door.target, "..") << "the way back first";
            }
        }
        ASSERT_EQ(hallsOf.size(), std::size_t(sets));
        for (const auto& [name, count] : hallsOf) EXPECT_EQ(count, 1) << name;
    }
    EXPECT_EQ(parentEntries(), std::vector<std::string>{"hall"});
}

// A building made again over an older one replaces its halls; one hall made again over a
// building keeps no door to the halls that were.
TEST_F(NewHall, ABuildingIsMadeOverOnlyWithForceAndOneHallOverItLosesTheDoors) {
    const Environment many("STAND_IN_MANY", "40");
    writeSets(roms.dir, 40);
    ASSERT_EQ(make().error, "");
    fs::remove(hall / "KELDORA.MAP");
    fs::remove(hall / "KELDORA.dat");
    fs::remove(hall / "KELDORA.DOR");
    fs::remove(hall / "mame32p.exe");
    EXPECT_THAT(make().error, testing::HasSubstr(": exists (--force overwrites it)")) << "a hall folder of the building";
    options.force = true;
    ASSERT_EQ(make().error, "");
    EXPECT_EQ(hall_tool::checkAllStatus(hall_tool::checkBuilding(hall.string())), 0);

    options.games = {"game0001", "game0002"};
    options.gamesGiven = true;
    ASSERT_EQ(make().error, "");
    EXPECT_FALSE(fs::exists(hall / "KELDORA.DOR"));
    EXPECT_EQ(hall_tool::checkBuilding(hall.string()).halls.size(), 1u);
}

// Every folder and file under `folder` with its bytes, to tell that nothing changed.
std::map<std::string, std::string> treeOf(const fs::path& folder) {
    std::map<std::string, std::string> tree;
    for (const auto& e : fs::recursive_directory_iterator(folder))
        tree[fs::relative(e.path(), folder).string()] = e.is_directory() ? "(folder)" : slurp(e.path().string());
    return tree;
}

// --force over a building replaces the files keldora-hall writes and the halls it made, and
// nothing of the player's: their own files in those folders stay where they are, and what is
// in a hall folder's place without being such a hall is refused by name, nothing changed.
TEST_F(NewHall, ForceOverABuildingKeepsThePlayersFilesAndRefusesWhatItDidNotMake) {
    const Environment many("STAND_IN_MANY", "40");
    writeSets(roms.dir, 40);
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> players;  // path in the first hall's folder: bytes
        bool strayHall;  // the first hall's folder is the player's, with a map of theirs in it
        const char* refused;
    };
    const Case cases[] = {
        {"the player's file and folder in a hall kept", {{"my-scores.txt", "9999"}, {"my-stuff/x.txt", "x"}}, false, ""},
        {"a folder with a stray map is no hall of the tool's", {{"photo.jpg", "JFIF"}, {"KELDORA.MAP", "mine"}}, true,
         ": exists and is not a hall keldora-hall made, so it is not replaced"},
        {"a folder of the player's in a hall's place", {{"photo.jpg", "JFIF"}}, true,
         ": exists and is not a hall keldora-hall made, so it is not replaced"},
    };
    for (const Case& c : cases) {
        fs::remove_all(hall);
        options.force = false;
        ASSERT_EQ(make().error, "") << c.name;
        fs::path first;
        for (const auto& e : fs::directory_iterator(hall))
            if (e.is_directory() && (first.empty() || e.path() < first)) first = e.path();
        ASSERT_FALSE(first.empty()) << c.name;
        if (c.strayHall) {
            fs::remove_all(first);
            fs::create_directory(first);
        }
        for (const auto& [path, bytes] : c.players) {
            fs::create_directories((first / path).parent_path());
            std::ofstream(first / path) << bytes;
        }
        const std::map<std::string, std::string> before = treeOf(hall);
        options.force = true;
        const hall_tool::NewHallResult r = make();
        if (*c.refused) {
            EXPECT_EQ(r.error, first.string() + c.refused) << c.name;
            EXPECT_EQ(treeOf(hall), before) << c.name << ": nothing changed";
        } else {
            ASSERT_EQ(r.error, "") << c.name;
            for (const auto& [path, bytes] : c.players) EXPECT_EQ(slurp((first / path).string()), bytes) << c.name;
            EXPECT_EQ(hall_tool::checkAllStatus(hall_tool::checkBuilding(hall.string())), 0) << c.name;
        }
        EXPECT_EQ(parentEntries(), std::vector<std::string>{"hall"}) << c.name;
    }
}

// 3,000 ROM folders (collections one folder down, as found in a ROM path) join to a -rompath
// longer than the 128 KiB an argument may be: each verify request and each hall's launcher
// names the folders of its own sets (and of the sets they take ROMs from) instead, and the
// report names a few of them.
TEST_F(NewHall, ThreeThousandRomFoldersAreHandedToTheEmulatorAsTheyFit) {
    constexpr int kFolders = 3000;
    const Environment many("STAND_IN_MANY", std::to_string(kFolders));
    ScratchDir own;
    const std::string longName(90, 'f');
    for (int i = 0; i < kFolders; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "%04d", i);
        fs::create_directory(own.file(longName + name));
        own.write(longName + name + "/game" + name + ".zip", "PK");
    }
    options.romPaths = {own.path()};
    options.timeLimit = std::chrono::seconds(120);  // 3,000 sets on a loaded machine
    const hall_tool::NewHallResult r = make();
    ASSERT_EQ(r.error, "") << r.report.substr(0, 2000);
    EXPECT_THAT(r.report, testing::HasSubstr("for 3000 games"));
    EXPECT_THAT(r.report, testing::HasSubstr("ROM paths added: 2990 more folders like these, of 2990 set(s)\n"));
    const hall_tool::BuildingCheck building = hall_tool::checkBuilding(hall.string());
    EXPECT_EQ(hall_tool::checkAllStatus(building), 0);
    for (const hall_tool::HallCheck& h : building.halls) {
        const std::string launcher = slurp(h.folder + "/mame32p.exe");
        EXPECT_LT(launcher.size(), 8000u) << h.folder;
        for (int n = 1; n <= h.gamesStored(); ++n) {
            const std::string& set = h.state.games[std::size_t(n)].shortName;
            EXPECT_THAT(launcher, testing::HasSubstr(own.file(longName + set.substr(4)))) << h.folder << " names " << set << "'s folder";
            if (std::stoi(set.substr(4)) % 100 == 1) {  // and that of the set it takes ROMs from
                EXPECT_THAT(launcher, testing::HasSubstr(own.file(longName + "0000"))) << h.folder << " for " << set;
            }
        }
    }
}

// A run killed while writing leaves its temporary folder; the next run removes those whose
// maker is gone, and keeps those of a run still going.
TEST_F(NewHall, TemporaryFoldersOfAKilledRunAreRemovedThoseOfALiveOneKept) {
    const pid_t gone = ::fork();
    if (gone == 0) ::_exit(0);
    ASSERT_GT(gone, 0);
    ::waitpid(gone, nullptr, 0);
    const std::string dead = ".hall.keldora-hall-" + std::to_string(gone) + "-abc123";
    const std::string live = ".hall.keldora-hall-" + std::to_string(::getpid()) + "-def456";
    fs::create_directory(parent.file(dead));
    parent.write(dead + "/KELDORA.dat", "left behind");
    fs::create_directory(parent.file(live));
    parent.write(live + "/KELDORA.dat", "being written");
    ASSERT_EQ(make().error, "");
    std::vector<std::string> entries = parentEntries();
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(entries, (std::vector<std::string>{live, "hall"}));

    // Within an existing hall folder too.
    const std::string inside = ".keldora-hall-" + std::to_string(gone) + "-ghi789";
    fs::create_directory(hall / inside);
    parent.write("hall/" + inside + "/KELDORA.dat", "left behind");
    options.force = true;
    ASSERT_EQ(make().error, "");
    EXPECT_FALSE(fs::exists(hall / inside));
}

}  // namespace

namespace {

// The launcher keeps every path and option intact, whatever it holds, and runs nothing in it.
TEST_F(NewHall, TheLauncherHandsOnPathsWithBlanksQuotesDollarsAndSemicolonsIntact) {
    const std::string odd = parent.file("it's a \"$HOME\"; touch pwned `touch pwned` $(touch pwned)");
    fs::create_directories(odd);
    const std::string emulator = odd + "/emu 'x'; $PATH";
    std::ofstream(emulator) << "#!/bin/sh\nexec '" << kStandIn << "' \"$@\"\n";
    fs::permissions(emulator, fs::perms::owner_all);
    // The emulator itself splits its ROM paths at ';', so they may hold all the rest.
    const std::string romPath = parent.file("roms $x 'q' \"dq\" `touch pwned`");
    fs::create_directory(romPath);
    std::ofstream(romPath + "/robby.zip") << "PK";
    options.emulator = emulator;
    options.romPaths = {romPath};
    options.emulatorOptions = {"-window", "-opt; touch pwned", "it's"};
    options.folder = odd + "/hall";
    const hall_tool::NewHallResult r = make();
    ASSERT_EQ(r.error, "") << r.report;

    const std::string log = parent.file("args.txt");
    const Environment record("STAND_IN_LOG", log);
    // As keldora starts it: ./mame32p.exe in the hall folder with the short name.
    std::string error;
    const std::unique_ptr<ProgramOutput> out =
        runner.start({"/bin/sh", "-c", "cd \"$1\" && exec ./mame32p.exe gridlee", "sh", odd + "/hall"},
                     std::chrono::seconds(10), error);
    ASSERT_TRUE(out) << error;
    char buffer[256];
    while (out->read(buffer, sizeof buffer) > 0) {
    }
    ASSERT_EQ(out->finish({0}), "");
    EXPECT_EQ(slurp(log), "-rompath\n" + romPath + "\n-window\n-opt; touch pwned\nit's\ngridlee\n");
    for (const auto& e : fs::recursive_directory_iterator(parent.file("")))
        EXPECT_NE(e.path().filename(), "pwned") << e.path();
}

}  // namespace
