// keldora-hall update against the stand-in emulator: a hall `new` made, its ROM folder changed,
// brought up to date with every game that stays on its cell.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <map>

#include "hall/byte_source.h"
#include "hall/game_list.h"
#include "hall/hall_state.h"
#include "hall_tool/check_report.h"
#include "hall_tool/hall_check.h"
#include "hall_tool/hall_folder.h"
#include "hall_tool/hall_places.h"
#include "hall_tool/hall_update.h"
#include "hall_tool/new_hall.h"
#include "platform/program_runner.h"
#include "platform/xml_machine_list.h"

namespace {

using hall_tool_test::ScratchDir;
namespace fs = std::filesystem;

// Each game of the hall in `folder` by its cell, "column,row".
std::map<std::string, std::string> cellsOf(const std::string& folder) {
    std::string map = kit::slurp(folder + "/KELDORA.MAP");
    // Keeps the 180 cells and drops the line end after them; a shorter map stays as long as it is.
    map.resize(std::min<std::size_t>(map.size(), 180));
    const std::string list = kit::slurp(folder + "/KELDORA.dat");
    MemorySource source(list);
    HallState state;
    GameListFacts facts;
    readGameList(source, state, &facts);
    std::map<std::string, std::string> games;
    const std::vector<walk::CellPlace> cells = hall_tool::machineCells(map);
    // Machines count from 1 but the cells from 0, so game 1 stands on cells[0]. The loop ends at
    // the shorter of the two, which leaves out a game without a machine and a machine without a
    // game.
    for (std::size_t n = 1; n <= facts.pairs && n <= cells.size(); ++n)
        games[state.games[n].shortName] = std::to_string(cells[n - 1].column) + "," + std::to_string(cells[n - 1].row);
    return games;
}

// Every file under `folder` with its bytes.
std::map<std::string, std::string> contentsOf(const std::string& folder) {
    std::map<std::string, std::string> files;
    // Goes down into the folders of further halls as well. The keys keep their leading slash, as
    // in "/KELDORA.MAP", and an empty folder leaves no entry.
    for (const auto& e : fs::recursive_directory_iterator(folder))
        if (e.is_regular_file()) files[e.path().string().substr(folder.size())] = kit::slurp(e.path().string());
    return files;
}

// The cases below fill these fields by position, so a field added or moved here shifts the values
// of each case; new ones belong at the end, with a default.
struct Case {
    const char* name;
    int many = 0;                          // STAND_IN_MANY: the stand-in's own sets game0000…
    std::function<void(const ScratchDir& roms, const std::string& hall)> change;
    bool dryRun = false;
    std::string error;                     // a part of the error, or "" for none
    std::vector<std::string> placed, gone;  // sets that came into the hall, that left it
    bool written = true;                   // the hall's files changed
    std::string reportHas;
    bool stop = false;                     // asked to stop (a signal, the window closed) meanwhile
};

void writeSet(const ScratchDir& roms, const std::string& name) { roms.write(name + ".zip", "PK"); }

// Each case gets its own ROM folder and a hall made from it, applies its change, and runs the
// update once. Cases that must write nothing are done after a comparison of bytes; the others go
// on to compare the cell of each game before and after, check the hall, and update a second time.
TEST(HallUpdate, NewSetsComeSetsGoneGoAndEveryOtherGameStaysOnItsCell) {
    const Case cases[] = {
        {"a set added", 0, [](const ScratchDir& r, const std::string&) { writeSet(r, "pong"); }, false, "", {"pong"}, {}, true, "Placed (1)"},
        {"a set removed", 0, [](const ScratchDir& r, const std::string&) { fs::remove(r.file("gridlee.zip")); }, false, "",
         {}, {"gridlee"}, true, "Taken away (1)"},
        {"a set added, one removed", 0,
         [](const ScratchDir& r, const std::string&) {
             writeSet(r, "pong");
             fs::remove_all(r.file("dezaemon"));
         },
         false, "", {"pong"}, {"dezaemon"}, true, ""},
        {"nothing changed", 0, [](const ScratchDir&, const std::string&) {}, false, "", {}, {}, false,
         "No change in the ROM paths"},
        {"a set that does not verify", 0, [](const ScratchDir& r, const std::string&) { writeSet(r, "badset"); }, false, "",
         {}, {}, true, "badset  not verified: romset badset is bad"},
        {"a hand-edited hall", 0,
         [](const ScratchDir& r, const std::string& hall) {
             // A new set is waiting as well, so the update has work to do and must still refuse
             // because of the edited list.
             writeSet(r, "pong");
             kit::writeFile(hall + "/KELDORA.dat", kit::slurp(hall + "/KELDORA.dat") + "\r\n");
         },
         false, "KELDORA.dat: changed since it was written", {}, {}, false, ""},
        {"a ROM path not there", 0, [](const ScratchDir& r, const std::string&) { fs::rename(r.path(), r.path() + "-away"); },
         false, "ROM path is not there", {}, {}, false, ""},
        {"stopped", 0, [](const ScratchDir& r, const std::string&) { fs::remove(r.file("gridlee.zip")); }, false,
         "stopped before the files were moved in", {}, {}, false, "", true},
        {"--dry-run", 0, [](const ScratchDir& r, const std::string&) { writeSet(r, "pong"); }, true, "", {}, {}, false,
         "pong  Pong & Doubles (the hall, column"},
        {"a full hall", 27, [](const ScratchDir& r, const std::string&) { writeSet(r, "game0027"); }, false, "", {}, {},
         true, "A new hall more-games behind a door of the hub"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir roms, parent;
        // The small hall has three games: two archives and dezaemon, a set that is a folder.
        if (c.many == 0) {
            for (const char* f : {"robby", "gridlee"}) writeSet(roms, f);
            fs::create_directory(roms.file("dezaemon"));
        } else {
            for (int i = 0; i < c.many; ++i) {
                char name[16];
                std::snprintf(name, sizeof name, "game%04d", i);
                writeSet(roms, name);
            }
            ::setenv("STAND_IN_MANY", std::to_string(c.many + 1).c_str(), 1);
        }
        platform::PosixProgramRunner runner;
        hall_tool::NewHallOptions made;
        made.folder = parent.file("hall");
        made.emulator = KELDORA_SOURCE_DIR "/tests/hall_tool/emulator/stand_in.sh";
        made.romPaths = {roms.path()};
        made.timeLimit = std::chrono::seconds(60);
        const hall_tool::NewHallResult m = hall_tool::makeHall(made, runner, platform::readMachineList);
        ASSERT_EQ(m.error, "") << m.report;
        // Taken before the change, as the cells that the games staying in the hall must keep.
        const std::map<std::string, std::string> before = cellsOf(made.folder);
        const auto filesBefore = contentsOf(made.folder);
        c.change(roms, made.folder);
        // A second snapshot, because a change may touch the hall itself, as the hand edit does. An
        // update that writes nothing must leave this state, not the one before the edit.
        const auto filesChanged = contentsOf(made.folder);

        // Neither the emulator nor the ROM paths are given here, only the folder: the update has
        // to learn them from the hall.
        hall_tool::UpdateOptions options;
        options.folder = made.folder;
        options.dryRun = c.dryRun;
        options.timeLimit = std::chrono::seconds(60);
        hall_tool::NoProgress none;
        // Asked before the update starts, not while it runs, so the outcome does not hang on
        // timing.
        if (c.stop) runner.askToStop();
        const hall_tool::UpdateResult r = hall_tool::updateHall(options, runner, platform::readMachineList, none);
        ::unsetenv("STAND_IN_MANY");
        std::error_code away;
        // Puts back the ROM folder that one case renamed. In the other cases there is no such
        // folder, and the error code takes up the failure where the plain call would throw.
        fs::rename(roms.path() + "-away", roms.path(), away);
        if (!c.error.empty()) {
            EXPECT_THAT(r.error, testing::HasSubstr(c.error));
            // Made a std::string so that the text is compared, not two pointers.
            if (c.name == std::string("a hand-edited hall")) {
                EXPECT_THAT(r.error, testing::HasSubstr("keldora-hall new " + made.folder + " --force"));
            }
        } else {
            EXPECT_EQ(r.error, "") << r.report;
        }
        EXPECT_THAT(r.report, testing::HasSubstr(c.reportHas));
        if (!c.written) {
            // Covers the refusals, the stop, the dry run and the update with nothing to do: no
            // file may be added, removed or altered.
            EXPECT_EQ(contentsOf(made.folder), filesChanged);
            continue;
        }
        // Holds for the set that does not verify too, where no game comes or goes but the hall's
        // files must still differ.
        EXPECT_NE(contentsOf(made.folder), filesBefore);
        const std::map<std::string, std::string> after = cellsOf(made.folder);
        for (const auto& [name, cell] : before) {
            if (std::find(c.gone.begin(), c.gone.end(), name) == c.gone.end()) {
                // The word "gone" stands in for a missing game, since at() would throw; it never
                // equals a "column,row" cell, so the failure names the game.
                EXPECT_EQ(after.count(name) ? after.at(name) : "gone", cell) << name;
            }
        }
        for (const std::string& name : c.gone) EXPECT_EQ(after.count(name), 0u) << name;
        for (const std::string& name : c.placed) EXPECT_EQ(after.count(name), 1u) << name;
        // Catches a game that came in or left without being listed in the case: with three games,
        // one gone and one placed, 3 - 1 + 1 leaves 3.
        EXPECT_EQ(after.size(), before.size() - c.gone.size() + c.placed.size());
        const hall_tool::HallCheck check = hall_tool::checkHall(made.folder);
        EXPECT_EQ(hall_tool::checkStatus(check), 0) << hall_tool::checkText(check, false);
        if (c.many > 0) {
            // The 28th game must be in the new hall's own list; the size compared above already
            // shows that the first hall still has its 27.
            EXPECT_THAT(cellsOf(made.folder + "/more-games"), testing::Contains(testing::Key("game0027")));
            const hall_tool::HallCheck more = hall_tool::checkHall(made.folder + "/more-games");
            EXPECT_EQ(hall_tool::checkStatus(more), 0) << hall_tool::checkText(more, false);
        }
        // Brought up to date, the hall needs nothing more.
        const hall_tool::UpdateResult again = hall_tool::updateHall(options, runner, platform::readMachineList, none);
        // The same options serve again, with dryRun false, as the dry run has left the loop body
        // by now. A set that was turned down, such as badset, must not count as a change a second
        // time.
        EXPECT_THAT(again.report, testing::HasSubstr("No change in the ROM paths")) << again.error;
    }
}

}  // namespace
