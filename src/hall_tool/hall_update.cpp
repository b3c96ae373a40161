/*
 * Brings a made hall up to date with its ROM paths while leaving the remaining games where they
 * stand. updateHall reads the record, refuses halls edited by hand, and compares the entries of
 * the ROM paths then and now to find the sets gone and the sets that may be new. Games gone free
 * their places first, then verified new games fill the halls, and what is left over goes into new
 * halls behind doors of the hub. All of this happens in memory; the files and a new record are
 * written together at the end, and not at all on a dry run.
 */
#include "hall_tool/hall_update.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "hall/byte_source.h"
#include "hall/door_list.h"
#include "hall/game_list.h"
#include "hall/hall_folder.h"
#include "hall/hall_state.h"
#include "hall_tool/game_list_text.h"
#include "hall_tool/hall_folder_writer.h"
#include "hall_tool/hall_layout_maker.h"
#include "hall_tool/hall_places.h"
#include "hall_tool/hall_record.h"
#include "hall_tool/new_hall.h"
#include "hall_tool/set_names.h"

namespace hall_tool {

namespace fs = std::filesystem;

namespace {

constexpr const char* kNewHallFolder = "more-games";
constexpr const char* kNewHallLabel = "More games";
constexpr const char* kWayBackLabel = "Back";

struct PlacedGame {
    walk::CellPlace cell;
    MachineInfo game;
};

// One hall of the building as the update finds and changes it.
struct Hall {
    // The hub's empty name also matches the parent path of the files right in the building's
    // folder, which is how files are matched to halls later.
    std::string folder;  // relative to the hub's: "" for the hub
    std::string map;     // the map's line, without its line end
    std::vector<PlacedGame> games;
    std::vector<Door> doors;
    bool ofGames = false;  // it had games when it was made: new games go to such halls
    bool changed = false;
};

std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return std::move(bytes).str();
}

std::string inHall(const std::string& folder, const char* file) { return folder.empty() ? file : folder + "/" + file; }

// The halls the record names, read from `folder` (their files are as written: checked before).
std::vector<Hall> readHalls(const fs::path& folder, const HallRecord& record, std::string& error) {
    std::vector<Hall> halls;
    for (const WrittenFile& f : record.written) {
        const fs::path path(f.path);
        // Each map file in the record stands for one hall, and its parent folder is that hall's
        // folder. The other files are reached from there.
        if (path.filename() != HallFolder::kMapFile) continue;
        Hall hall;
        hall.folder = path.parent_path().string();
        hall.map = slurp(folder / f.path);
        while (!hall.map.empty() && (hall.map.back() == '\n' || hall.map.back() == '\r')) hall.map.pop_back();
        const std::string list = slurp(folder / inHall(hall.folder, HallFolder::kGameListFile));
        MemorySource listSource(list);
        HallState state;
        GameListFacts facts;
        readGameList(listSource, state, &facts);
        const std::vector<walk::CellPlace> cells = machineCells(hall.map);
        // The nth pair of the list belongs to the nth machine of the map. The count stops at the
        // shortest of the pairs, the machine cells and the state's slots, whose numbering starts
        // at 1 here.
        const std::size_t games = std::min<std::size_t>({facts.pairs, cells.size(), std::size_t(HallState::kGames - 1)});
        for (std::size_t n = 1; n <= games; ++n)
        {
            // The hall's files give only a short name and a title; the other fields keep their
            // defaults for games that were already there.
            MachineInfo game;
            game.name = state.games[n].shortName;
            game.title = state.games[n].title;
            hall.games.push_back({cells[n - 1], game});
        }
        // Set before this run takes anything away, so a hall that loses all its games now can
        // still be given new ones.
        hall.ofGames = !hall.games.empty();
        const fs::path doorFile = folder / inHall(hall.folder, HallFolder::kDoorListName);
        if (fs::exists(doorFile)) {
            const std::string doors = slurp(doorFile);
            MemorySource doorSource(doors);
            DoorList read = readDoorList(doorSource, doorFile.string());
            if (!read.error.empty()) {
                error = read.error;
                return {};
            }
            hall.doors = read.doors;
        }
        halls.push_back(std::move(hall));
    }
    // updateHall uses the first hall as the hub, so the first map in the record has to be the one
    // in the building's own folder.
    if (halls.empty() || !halls.front().folder.empty()) error = (folder / kHallRecordFile).string() + ": names no hall map of its own folder";
    return halls;
}

// The set an entry of a ROM path stands for: an archive or folder right in it, an archive in a
// folder of sets, or a file of a set's folder; "" for anything else.
std::string setOfEntry(const std::string& path, const std::vector<std::string>& romPaths) {
    for (const std::string& romPath : romPaths) {
        // The added slash keeps "/roms2/a.zip" from counting as part of "/roms". The first ROM
        // path that fits decides.
        if (!path.starts_with(romPath + "/")) continue;
        std::string rest = path.substr(romPath.size() + 1);
        // romEntriesIn ends a folder's path in a slash; it is taken off here so that it is not
        // mistaken for the one between folder and file.
        const bool folder = rest.ends_with('/');
        if (folder) rest.pop_back();
        const std::size_t slash = rest.find('/');
        if (slash == std::string::npos) return setNameOf(rest, folder);
        // One folder down, the entry's own name is tried first. For "/roms/pac/a.bin" under
        // "/roms", setNameOf is asked about "a.bin", and only if it gives no name does the folder
        // "pac" name the set.
        if (std::string inner = setNameOf(rest.substr(slash + 1), folder); !inner.empty()) return inner;
        return setNameOf(rest.substr(0, slash), true);
    }
    return {};
}

std::set<std::string> setsOf(const std::vector<RomEntry>& entries, const std::vector<std::string>& romPaths) {
    std::set<std::string> sets;
    for (const RomEntry& e : entries)
        if (std::string s = setOfEntry(e.path, romPaths); !s.empty()) sets.insert(s);
    return sets;
}

// The sets whose entries are new or changed since `before`.
std::set<std::string> setsTouched(const std::vector<RomEntry>& before, const std::vector<RomEntry>& now,
                                  const std::vector<std::string>& romPaths) {
    // The map points into `before`, so that list must stay unchanged while the map is in use.
    std::map<std::string, const RomEntry*> old;
    for (const RomEntry& e : before) old[e.path] = &e;
    std::set<std::string> sets;
    for (const RomEntry& e : now) {
        const auto o = old.find(e.path);
        // Changed entries count as well as new ones, so a set that was refused earlier gets
        // another chance once its files are replaced.
        if (o != old.end() && *o->second == e) continue;
        if (std::string s = setOfEntry(e.path, romPaths); !s.empty()) sets.insert(s);
    }
    return sets;
}

// The command that makes the hall anew from the same ROM paths.
std::string newCommand(const std::string& folder, const HallRecord& r) {
    // Options that match the defaults are left out: --clones appears only when clones were taken,
    // --by only for an order other than title.
    std::string c = "keldora-hall new " + folder + " --force --emulator " + r.emulator;
    for (const std::string& p : r.romPaths) c += " --rompath " + p;
    for (const std::string& o : r.emulatorOptions) c += " --emulator-option " + o;
    if (r.clones) c += " --clones";
    if (r.groupBy != "title") c += " --by " + r.groupBy;
    return c;
}

std::string where(const Hall& hall, walk::CellPlace cell) {
    return "(" + (hall.folder.empty() ? std::string("the hall") : "hall " + hall.folder) + ", column " +
           std::to_string(cell.column) + ", row " + std::to_string(cell.row) + ")";
}

// The game list of a hall, in the order its map numbers the machines.
std::string gameListOf(const Hall& hall) {
    std::vector<MachineInfo> games;
    std::vector<int> order;
    for (const walk::CellPlace& cell : machineCells(hall.map)) {
        // Games are looked up by cell rather than by their order in `games`, since new ones are
        // appended there while their machines may stand anywhere on the map. This is what keeps
        // each name on its own machine after the numbers shift.
        const auto g = std::find_if(hall.games.begin(), hall.games.end(), [&](const PlacedGame& p) { return p.cell == cell; });
        if (g == hall.games.end()) continue;
        // The games are already collected in map order, so the order handed on simply counts 0, 1,
        // 2 and so on.
        order.push_back(int(games.size()));
        games.push_back(g->game);
    }
    return gameListText(games, order);
}

// A name for a new hall's folder in the hub that nothing there takes yet.
std::string freeFolderName(const fs::path& hub, const std::vector<Hall>& halls) {
    std::string name = kNewHallFolder;
    for (int n = 2;; ++n) {
        std::error_code ec;
        // symlink_status does not follow links, so even a dangling one takes its name. The halls
        // are checked too, because those added in this run are not on the disk yet. The names
        // tried are more-games, more-games-2, more-games-3 and so on.
        const bool taken = fs::exists(fs::symlink_status(hub / name, ec)) ||
                           std::any_of(halls.begin(), halls.end(), [&](const Hall& h) { return h.folder == name; });
        if (!taken) return name;
        name = std::string(kNewHallFolder) + "-" + std::to_string(n);
    }
}

}  // namespace

UpdateResult updateHall(const UpdateOptions& o, ProgramRunner& runner, const MachineListReader& readMachineList,
                        Progress& progress) {
    UpdateResult result;
    std::string& report = result.report;
    // Made absolute once, so that reading, comparing and writing all use the same folder; messages
    // keep the name the user gave.
    const fs::path folder = fs::absolute(o.folder).lexically_normal();
    HallRecord record;
    if (std::string e = readHallRecord(folder.string(), record); !e.empty()) return {e, "", false};
    // This must come before readHalls, which takes the files to be as written, and before any
    // writing, which would replace the player's edits.
    if (const std::vector<std::string> edits = handEdits(folder.string(), record); !edits.empty()) {
        std::string e = o.folder + ": the hall's files were changed by hand since keldora-hall wrote them, so it is not updated (";
        for (std::size_t i = 0; i < edits.size(); ++i) e += (i ? "; " : "") + edits[i];
        return {e + "). To take in the sets of its ROM paths now, make it anew (your changes are lost): " +
                    newCommand(o.folder, record), "", false};
    }
    std::string error;
    std::vector<Hall> halls = readHalls(folder, record, error);
    if (!error.empty()) return {error, "", false};

    // A ROM path that is not there (a drive not mounted) takes no game away.
    for (const std::string& p : record.romPaths) {
        // An unreadable ROM path lists no entries, so without this check all its sets would look
        // removed and their games would be taken out of the hall.
        std::error_code ec;
        if (!fs::is_directory(p, ec))
            return {p + ": the hall's ROM path is not there (a drive not mounted?), so the hall is not updated", "", false};
    }
    const std::vector<RomEntry> now = romEntriesIn(record.romPaths);
    const std::vector<std::string> changes = romChanges(record.romEntries, now);
    // Entries are compared, not sets, so a touched file is enough to go on even when no game comes
    // or goes in the end.
    if (changes.empty()) {
        report += "No change in the ROM paths since the hall was made: nothing to do\n";
        return result;
    }
    const auto count = [&](std::string_view what) {
        // Each change starts with its kind and a blank, so counting by that beginning sorts them
        // without parsing the paths.
        return std::to_string(std::count_if(changes.begin(), changes.end(), [&](const std::string& c) { return c.starts_with(what); }));
    };
    report += "Entries of the ROM paths since the hall was made: " + count("added ") + " added, " + count("removed ") +
              " removed, " + count("changed ") + " changed\n";

    std::set<std::string> placedNames;
    for (const Hall& h : halls)
        for (const PlacedGame& g : h.games) placedNames.insert(g.game.name);
    // Comparing sets rather than entries matters here: a set that moved from an archive to a
    // folder is still present and keeps its place.
    const std::set<std::string> before = setsOf(record.romEntries, record.romPaths), present = setsOf(now, record.romPaths);
    std::set<std::string> gone;
    // A set is gone only if the record knew it, no entry stands for it now, and a game of that
    // name is placed. Others have no place to free.
    for (const std::string& s : before)
        if (!present.count(s) && placedNames.count(s)) gone.insert(s);
    std::set<std::string> candidates;
    // The touched sets include ones already placed whose files changed; those stay where they are
    // and are not verified again.
    for (const std::string& s : setsTouched(record.romEntries, now, record.romPaths))
        if (present.count(s) && !placedNames.count(s)) candidates.insert(s);

    // The new sets, verified as `new` verifies them.
    std::vector<MachineInfo> coming;
    if (!candidates.empty()) {
        NewHallOptions find;
        find.folder = folder.string();
        find.emulator = record.emulator;
        find.romPaths = record.romPaths;
        find.emulatorOptions = record.emulatorOptions;
        find.clones = record.clones;
        find.force = true;
        find.timeLimit = o.timeLimit;
        // Only the candidates are asked for, under the same emulator, ROM paths and options as the
        // record holds, so new games meet the conditions the hall was made with.
        find.onlySets = candidates;
        std::vector<MachineInfo> verified;
        // The games come back through this pointer instead of as a new hall, so `verified` must
        // live until makeHall returns.
        find.findOnly = &verified;
        const NewHallResult found = makeHall(find, runner, readMachineList, progress);
        report += found.report;
        if (!found.error.empty()) return {found.error, report, false};
        for (MachineInfo& m : verified) {
            // A clone is left out only while its parent stays in the halls. If the parent's set is
            // gone in this same run, the clone may come in.
            if (!record.clones && !m.cloneOf.empty() && placedNames.count(m.cloneOf) && !gone.count(m.cloneOf)) {
                report += "Left out: " + m.name + "  a clone of " + m.cloneOf + ", which is in the hall (--clones takes clones)\n";
                continue;
            }
            coming.push_back(std::move(m));
        }
        // Places are given out in this order, so sorting by title and then by set name makes the
        // outcome the same for the same sets.
        std::stable_sort(coming.begin(), coming.end(), [](const MachineInfo& a, const MachineInfo& b) {
            return std::pair(a.title, a.name) < std::pair(b.title, b.name);
        });
    }

    // Sets gone leave free places; nothing else moves.
    std::vector<std::string> taken, placed;
    for (Hall& h : halls)
        for (auto g = h.games.begin(); g != h.games.end();) {
            if (!gone.count(g->game.name)) {
                ++g;
                continue;
            }
            // The line for the report is built before the erase, which destroys the game `g`
            // points to.
            taken.push_back("  " + g->game.name + "  " + g->game.title + " " + where(h, g->cell) + "\n");
            freePlace(h.map, g->cell);
            h.changed = true;
            // erase returns the game after the removed one, so the loop must not step on by itself
            // in this branch.
            g = h.games.erase(g);
        }
    std::vector<MachineInfo> overflow;
    for (MachineInfo& m : coming) {
        bool put = false;
        // The first hall of games with room takes the game. takePlace changes the map only when it
        // returns a cell, so halls that were full stay unmarked and keep their files.
        for (Hall& h : halls) {
            if (!h.ofGames) continue;
            const std::optional<walk::CellPlace> cell = takePlace(h.map, h.doors, false);
            if (!cell) continue;
            placed.push_back("  " + m.name + "  " + m.title + " " + where(h, *cell) + "\n");
            // The cell is stored with the game because gameListOf finds the game by it when the
            // list is written.
            h.games.push_back({*cell, m});
            h.changed = put = true;
            break;
        }
        if (!put) overflow.push_back(m);
    }
    // The rest in new halls behind doors of the hub.
    std::vector<MadeFile> newFiles;
    const std::string launcher = slurp(folder / HallFolder::kEmulatorFile);
    // Each round fills one new hall with up to kMostGamesBehindDoor games. Were that 10, 23 games
    // left over would make halls of 10, 10 and 3.
    for (std::size_t first = 0; first < overflow.size(); first += std::size_t(kMostGamesBehindDoor)) {
        // Taken anew in each round, because adding a hall at the end of the loop may move the
        // vector's elements and leave an older reference dangling.
        Hall& hub = halls.front();
        const std::optional<walk::CellPlace> door = takePlace(hub.map, hub.doors, true);
        // Nothing has been written yet, so giving up here leaves the hall on the disk as it was,
        // games gone included.
        if (!door)
            return {o.folder + ": no place left for a door to a new hall, so " + std::to_string(overflow.size() - first) +
                        " new set(s) cannot go in; make the hall anew: " + newCommand(o.folder, record),
                    report, false};
        Hall more;
        more.folder = freeFolderName(folder, halls);
        // The door must be in the list before the next round: at a table it leaves the medal
        // machine on the map, and takePlace would otherwise offer the same cell again.
        hub.doors.push_back({door->column, door->row, more.folder, kNewHallLabel});
        hub.changed = true;
        const std::vector<MachineInfo> games(overflow.begin() + long(first),
                                             overflow.begin() + long(std::min(overflow.size(), first + std::size_t(kMostGamesBehindDoor))));
        std::vector<bool> vertical;
        for (const MachineInfo& m : games) vertical.push_back(m.vertical);
        // The plan has one door, used below for the way back to the hub. It is given only which
        // games have upright screens, and answers with their order among the machines.
        const HallPlan plan = planHall(vertical, 1);
        more.map = plan.mapLine;
        more.doors.push_back({plan.doors[0].column, plan.doors[0].row, "..", kWayBackLabel});
        const std::vector<walk::CellPlace> cells = machineCells(more.map);
        for (std::size_t n = 0; n < plan.gameOfMachine.size(); ++n) {
            // The plan's nth machine holds game number gameOfMachine[n] of this group and stands
            // at the nth machine cell of the map, so both must follow the same order.
            const MachineInfo& m = games[std::size_t(plan.gameOfMachine[n])];
            more.games.push_back({cells[n], m});
            placed.push_back("  " + m.name + "  " + m.title + " " + where(more, cells[n]) + "\n");
        }
        more.ofGames = more.changed = true;
        report += "A new hall " + more.folder + " behind a door of the hub " + where(hub, *door) + ", for " +
                  std::to_string(games.size()) + " game(s)\n";
        // The new hall gets a copy of the hub's own launcher. It is kept apart because the loop
        // over changed halls below writes only maps, game lists and door lists.
        newFiles.push_back({inHall(more.folder, HallFolder::kEmulatorFile), launcher, true});
        halls.push_back(std::move(more));
    }
    if (!taken.empty()) report += "Taken away (" + std::to_string(taken.size()) + "), their sets gone:\n";
    for (const std::string& t : taken) report += t;
    if (!placed.empty()) report += "Placed (" + std::to_string(placed.size()) + "):\n";
    for (const std::string& p : placed) report += p;
    if (taken.empty() && placed.empty()) report += "No game comes or goes; every game stays where it is\n";

    // Every file of the building, the changed ones anew, and the record of it all.
    std::vector<MadeFile> files;
    for (const WrittenFile& f : record.written) {
        const fs::path path(f.path);
        const auto hall = std::find_if(halls.begin(), halls.end(), [&](const Hall& h) { return h.folder == path.parent_path().string(); });
        // For a changed hall only the emulator file is carried over here. Its map, game list and
        // door list are added by the next loop and would otherwise be in the list twice.
        if (hall != halls.end() && hall->changed && path.filename() != HallFolder::kEmulatorFile) continue;
        files.push_back({f.path, slurp(folder / f.path), path.filename() == HallFolder::kEmulatorFile});
    }
    for (const Hall& h : halls) {
        if (!h.changed) continue;
        // The line end taken off in readHalls goes back on.
        files.push_back({inHall(h.folder, HallFolder::kMapFile), h.map + "\r\n"});
        files.push_back({inHall(h.folder, HallFolder::kGameListFile), gameListOf(h)});
        if (!h.doors.empty()) files.push_back({inHall(h.folder, HallFolder::kDoorListName), doorListText(h.doors)});
    }
    files.insert(files.end(), newFiles.begin(), newFiles.end());
    // The new entries are stored even if no game moved, so the next run compares with today's ROM
    // paths and does not report or verify the same changes again.
    record.romEntries = now;
    // Made last, since it hashes the files collected so far; a file added after it would be
    // unknown to the next run.
    files.push_back(hallRecordFile(record, files));
    // Placed after the whole plan, so a dry run reports the same games and places as a real one,
    // with new sets verified by the emulator too.
    if (o.dryRun) {
        report += "--dry-run: nothing written\n";
        return result;
    }
    // The callback lets a stop signal end the writing. `written` is set only after success, so on
    // an error the caller sees false along with the report so far.
    if (std::string e = writeHallFolder(folder.string(), true, files, [&] { return runner.stopped(); }); !e.empty())
        return {e, report, false};
    result.written = true;
    report += "Wrote the changed halls and the record in " + o.folder + "\n";
    return result;
}

}  // namespace hall_tool
