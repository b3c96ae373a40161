#include "hall_tool/new_hall.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <thread>
#include <unordered_set>

#include "hall/byte_source.h"
#include "hall/game_list.h"
#include "hall/hall_state.h"
#include "hall/door_list.h"
#include "hall/hall_folder.h"
#include "hall_tool/building_plan.h"
#include "hall_tool/hall_folder_writer.h"
#include "hall_tool/hall_layout_maker.h"
#include "hall_tool/launcher_script.h"
#include "services/machine_list.h"
#include "hall_tool/output_lines.h"
#include "hall_tool/rom_path_batches.h"
#include "hall_tool/set_name.h"
#include "hall_tool/verify_answer.h"

namespace hall_tool {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kMostGames = HallState::kGames - 1;
constexpr std::string_view kLookingStep = "looking for sets in the ROM paths";
constexpr std::string_view kListingStep = "listing the emulator's machines";
constexpr std::string_view kReadingStep = "reading the sets' titles";
constexpr std::string_view kVerifyingStep = "verifying sets";

std::string lower(std::string s) {
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The set name an entry of a ROM folder stands for (an archive, .zip or .7z, or a folder), or "".
std::string setNameOf(const fs::directory_entry& e) {
    std::error_code ec;
    const fs::path p = e.path();
    std::string name;
    if (e.is_directory(ec))
        name = p.filename().string();
    else if (const std::string ext = lower(p.extension().string()); ext == ".zip" || ext == ".7z")
        name = p.stem().string();
    return isSetName(name) ? name : std::string();
}

// What the ROM paths hold: the set names right in them, and those one folder down, by folder.
// A folder in a ROM path is a set (its files loose) or a collection of sets (roms/arcade/):
// which one, only the emulator's machine list tells.
struct RomFolders {
    std::set<std::string> names;
    std::map<std::string, std::set<std::string>> inSubFolder;  // sub-folder path: its set names
};

// The ROM paths that hold each set, in the order of the ROM paths.
using FoldersOfSets = std::map<std::string, std::vector<std::string>>;

// The most added ROM paths the report names one by one.
constexpr std::size_t kMostNamedRomPaths = 10;

RomFolders setNamesIn(const std::vector<std::string>& romPaths, FoldersOfSets& foldersOf, Progress& progress) {
    RomFolders found;
    std::size_t seen = 0;
    for (const std::string& dir : romPaths) {
        std::error_code ec;
        for (const fs::directory_entry& e : fs::directory_iterator(dir, ec)) {
            const std::string name = setNameOf(e);
            if (!name.empty() && (foldersOf[name].empty() || foldersOf[name].back() != dir)) foldersOf[name].push_back(dir);
            if (!name.empty() && found.names.insert(name).second) progress.show(kLookingStep, ++seen, 0);
            if (!e.is_directory(ec)) continue;
            std::error_code inner;
            for (const fs::directory_entry& s : fs::directory_iterator(e.path(), inner)) {
                if (s.is_directory(inner)) continue;  // a set's own files are never in folders of their own
                if (const std::string sub = setNameOf(s); !sub.empty())
                    found.inSubFolder[e.path().string()].insert(sub);
            }
        }
    }
    if (!romPaths.empty()) progress.show(kLookingStep, seen, seen);
    return found;
}

// Sub-folders of the ROM paths that are collections of sets the emulator knows, not sets
// themselves: their sets are found and the folders become ROM paths, which the emulator does
// not search by itself. A folder the emulator could not be given (its path holds ';') is
// named in a hint instead.
void addSubFolders(const RomFolders& folders, const std::set<std::string>& known, std::set<std::string>& found,
                   std::vector<std::string>& romPaths, FoldersOfSets& foldersOf, std::string& report) {
    std::size_t added = 0, addedSets = 0;
    for (const auto& [folder, names] : folders.inSubFolder) {
        if (known.count(fs::path(folder).filename().string())) continue;
        const std::size_t sets = std::size_t(std::count_if(names.begin(), names.end(), [&](const std::string& n) { return known.count(n) > 0; }));
        if (sets == 0) continue;
        if (folder.find(';') != std::string::npos) {
            report += "Hint: " + folder + " holds " + std::to_string(sets) +
                      " set(s) of the emulator's, not used: the emulator separates ROM paths with ';', so the folder needs another name\n";
            continue;
        }
        found.insert(names.begin(), names.end());
        for (const std::string& n : names) foldersOf[n].push_back(folder);
        romPaths.push_back(folder);
        if (++added <= kMostNamedRomPaths)
            report += "ROM path added: " + folder + " (a folder of " + std::to_string(sets) + " set(s) in a ROM path)\n";
        else
            addedSets += sets;
    }
    if (added > kMostNamedRomPaths)
        report += "ROM paths added: " + std::to_string(added - kMostNamedRomPaths) + " more folders like these, of " +
                  std::to_string(addedSets) + " set(s)\n";
}

// The ROM paths a set's files may be in: those that hold it and, along its chain of sets it
// takes ROMs from (a clone's parent, a BIOS), those that hold them.
std::vector<std::string> foldersNeeded(const std::string& name, const FoldersOfSets& foldersOf,
                                       const std::map<std::string, MachineInfo>& info) {
    std::vector<std::string> folders;
    std::set<std::string> seen;
    for (std::string at = name; !at.empty() && seen.insert(at).second;) {
        if (const auto f = foldersOf.find(at); f != foldersOf.end())
            for (const std::string& folder : f->second)
                if (std::find(folders.begin(), folders.end(), folder) == folders.end()) folders.push_back(folder);
        const auto m = info.find(at);
        at = m == info.end() ? std::string() : m->second.romOf;
    }
    return folders;
}

// The emulator writes its lists a few bytes at a time (MAME's -listfull, some 570,000 writes
// for 45,000 machines); read as they come, each write wakes this process for a line or less,
// and the two take turns on the processor for half of the first start. After a short read a
// moment's pause lets the output gather: the same bytes, a hundredth of the wakings.
class GatheredOutput : public ByteSource {
public:
    explicit GatheredOutput(ByteSource& output) : output_(output) {}
    std::size_t read(char* buffer, std::size_t size) override {
        if (lastWasShort_) std::this_thread::sleep_for(kGathering);
        const std::size_t n = output_.read(buffer, size);
        lastWasShort_ = n > 0 && n < kShortRead && n < size;
        if (output_.failed()) error_ = output_.error();
        return n;
    }

private:
    static constexpr std::chrono::milliseconds kGathering{2};
    static constexpr std::size_t kShortRead = 16384;
    ByteSource& output_;
    bool lastWasShort_ = false;
};

// Runs one request to the emulator and hands its output to `read`; what it printed on its
// standard error goes to `saidOnError` when given.
std::string ask(ProgramRunner& runner, const NewHallOptions& o, std::vector<std::string> argv,
                const std::vector<int>& goodStatuses, const std::function<std::string(ByteSource&)>& read,
                std::string* saidOnError = nullptr) {
    std::string error;
    const std::unique_ptr<ProgramOutput> out = runner.start(argv, o.timeLimit, error);
    if (!out) return error;
    GatheredOutput gathered(*out);
    std::string readError = read(gathered);
    const std::string runError = out->finish(goodStatuses);
    if (saidOnError) *saidOnError = out->standardError();
    // A program that failed or timed out explains a broken answer better than the answer.
    if (!runError.empty()) return runError;
    if (!readError.empty()) return argv[0] + " " + argv[1] + ": " + readError;
    return {};
}

std::string firstWord(const std::string& line) {
    const std::size_t end = line.find_first_of(" \t");
    return line.substr(0, end);
}

// A title as a field that the game list reads back as the same title: on one line, quoted
// when it holds a comma (which leaves no way to write a double quote in it), and never read as
// a marker: a title "[END]" would end the block and lose every game after it, so it is
// written quoted with a blank at its end.
std::string titleField(std::string title) {
    for (char& c : title)
        if (c == '\r' || c == '\n' || c == '\t') c = ' ';
    // An unquoted field loses its blanks at either end.
    const std::size_t first = title.find_first_not_of(' ');
    const std::string_view readAs =
        first == std::string::npos ? std::string_view()
                                   : std::string_view(title).substr(first, title.find_last_not_of(' ') + 1 - first);
    const bool marker = readAs == game_list::kBlockStart || readAs == game_list::kBlockEnd;
    if (marker || title.find(',') != std::string::npos || readAs.starts_with('"')) {
        std::replace(title.begin(), title.end(), '"', '\'');
        return "\"" + title + (title == readAs && marker ? " " : "") + "\"";
    }
    return title;
}

std::string gameListText(const std::vector<MachineInfo>& games, const std::vector<int>& order) {
    std::string s =
        "KELDORA game list, written by keldora-hall: one machine a line, short name then title,\r\n"
        "in the order the hall map numbers its machines.\r\n"
        "[GAME]\r\n";
    for (int g : order) {
        const MachineInfo& m = games[std::size_t(g)];
        s += m.name + "," + titleField(m.title.empty() ? m.name : m.title) + "\r\n";
    }
    return s + "[END]\r\n";
}

std::string describe(const MachineInfo& m) {
    std::string s = m.name + "  " + m.title;
    if (!m.year.empty() || !m.maker.empty())
        s += " (" + m.year + (m.year.empty() || m.maker.empty() ? "" : ", ") + m.maker + ")";
    return s;
}

// The files of one hall of `games` (in the order given) and `doors` (their cells filled in
// here), and the report of its games as keldora's own reader reads the written list back, each
// with its note from `notes` (by short name), if any.
struct MadeHall {
    std::vector<MadeFile> files;
    std::string listed;  // how many games the list gives
    std::string report;  // a line a game, by machine number
};

MadeHall makeOneHall(const std::vector<MachineInfo>& games, std::vector<Door> doors, const std::string& launcher,
                     const std::map<std::string, std::string>& notes) {
    std::vector<bool> vertical;
    for (const MachineInfo& m : games) vertical.push_back(m.vertical);
    const HallPlan plan = planHall(vertical, int(doors.size()));
    for (std::size_t k = 0; k < doors.size(); ++k) {
        doors[k].column = plan.doors[k].column;
        doors[k].row = plan.doors[k].row;
    }
    MadeHall hall;
    const std::string list = gameListText(games, plan.gameOfMachine);
    HallState written;
    GameListFacts listed;
    MemorySource listSource(list);
    readGameList(listSource, written, &listed);
    const std::size_t gamesListed = std::min<std::size_t>(listed.pairs, kMostGames);
    hall.listed = std::to_string(gamesListed);
    for (std::size_t n = 1; n <= gamesListed; ++n) {
        const GameEntry& entry = written.games[n];
        MachineInfo shown = games[std::size_t(plan.gameOfMachine[n - 1])];
        const auto note = notes.find(shown.name);
        shown.name = entry.shortName;
        shown.title = entry.title;
        hall.report += "  " + std::to_string(n) + "  " + describe(shown) + (note == notes.end() ? "" : "; " + note->second) + "\n";
    }
    hall.files = {{HallFolder::kMapFile, plan.mapLine + "\r\n"}, {HallFolder::kGameListFile, list}};
    if (!doors.empty()) hall.files.push_back({HallFolder::kDoorListName, doorListText(doors)});
    hall.files.push_back({HallFolder::kEmulatorFile, launcher, true});
    return hall;
}

void reportLeftOut(const std::vector<std::pair<std::string, std::string>>& leftOut, std::string& report) {
    if (leftOut.empty()) return;
    report += "Left out (" + std::to_string(leftOut.size()) + "):\n";
    for (const auto& [name, why] : leftOut) report += "  " + name + "  " + why + "\n";
}

bool byTitle(const MachineInfo& a, const MachineInfo& b) { return std::pair(a.title, a.name) < std::pair(b.title, b.name); }

const char* groupByName(GroupBy by) {
    switch (by) {
        case GroupBy::Year: return "year";
        case GroupBy::Maker: return "maker";
        case GroupBy::Title: break;
    }
    return "title";
}

// Wipes the progress line however the run ends, before its report is printed.
class ClearWhenDone {
public:
    explicit ClearWhenDone(Progress& progress) : progress_(progress) {}
    ~ClearWhenDone() { progress_.clear(); }
    ClearWhenDone(const ClearWhenDone&) = delete;
    ClearWhenDone& operator=(const ClearWhenDone&) = delete;

private:
    Progress& progress_;
};

}  // namespace

std::string resolveProgram(const std::string& program, std::string& error) {
    if (program.find('/') != std::string::npos) {
        const fs::path p = fs::absolute(program);
        struct stat st {};
        if (::access(p.c_str(), X_OK) != 0) error = program + ": not an executable program: " + std::strerror(errno);
        else if (::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) error = program + ": a folder, not a program";
        return p.string();
    }
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
    std::size_t start = 0;
    for (;;) {
        const std::size_t colon = dirs.find(':', start);
        std::string dir = dirs.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
        if (dir.empty()) dir = ".";
        const fs::path candidate = fs::absolute(fs::path(dir) / program);
        struct stat st {};
        if (::stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(candidate.c_str(), X_OK) == 0)
            return candidate.string();
        if (colon == std::string::npos) break;
        start = colon + 1;
    }
    error = program + ": not found in PATH";
    return {};
}

NewHallResult makeHall(const NewHallOptions& o, ProgramRunner& runner, const MachineListReader& readMachineList) {
    NoProgress none;
    return makeHall(o, runner, readMachineList, none);
}

NewHallResult makeHall(const NewHallOptions& o, ProgramRunner& runner, const MachineListReader& readMachineList,
                       Progress& progress) {
    const ClearWhenDone clearWhenDone(progress);
    NewHallResult result;
    std::string& report = result.report;

    // Everything that can be refused is refused before the emulator is asked anything.
    {
        const fs::path folder = fs::absolute(o.folder).lexically_normal();
        const fs::path target = folder.has_filename() ? folder : folder.parent_path();
        std::error_code ec;
        if (fs::exists(target, ec) && fs::is_directory(target, ec) && !o.force)
            if (const std::string f = existingHallFile(target.string()); !f.empty())
                return {f + ": exists (--force overwrites it)", ""};
    }
    std::string error;
    const std::string emulator = resolveProgram(o.emulator, error);
    if (!error.empty()) return {error, ""};
    std::vector<std::string> romPaths;
    for (const std::string& p : o.romPaths) {
        if (p.find(';') != std::string::npos)
            return {p + ": the emulator separates ROM paths with ';', so a ROM path cannot hold one", ""};
        std::error_code ec;
        if (!fs::is_directory(p, ec)) return {p + ": not a folder", ""};
        romPaths.push_back(fs::absolute(p).lexically_normal().string());
    }

    FoldersOfSets foldersOf;
    const RomFolders inRomPaths = setNamesIn(romPaths, foldersOf, progress);
    std::set<std::string> found = inRomPaths.names;
    std::set<std::string> known;
    error = ask(runner, o, {emulator, "-listfull"}, {0}, [&](ByteSource& s) {
        return readLines(s, [&](const std::string& line) {
            const std::string name = firstWord(line);
            if (isSetName(name) && known.insert(name).second) progress.show(kListingStep, known.size(), 0);
        });
    });
    if (!error.empty()) return {error, report};
    progress.show(kListingStep, known.size(), known.size());
    addSubFolders(inRomPaths, known, found, romPaths, foldersOf, report);
    const bool romPathsFit = fitOneArgument(romPaths);
    if (!romPathsFit)
        report += "ROM paths: " + std::to_string(romPaths.size()) + " folders, more than the emulator can be given at once (" +
                  std::to_string(kLongestArgument + 1) +
                  " bytes): each request and each hall's launcher names the folders of its own sets\n";
    std::map<std::string, MachineInfo> info;
    const auto needs = [&](const std::string& set) { return foldersNeeded(set, foldersOf, info); };

    // The sets asked about, in their order, and the same looked up by name (a building's
    // machine list names tens of thousands).
    std::vector<std::string> candidates;
    std::unordered_set<std::string> isCandidate;
    if (o.gamesGiven) {
        for (const std::string& g : o.games) {
            if (!known.count(g)) return {g + ": not a machine " + o.emulator + " knows", report};
            if (isCandidate.insert(g).second) candidates.push_back(g);
        }
    } else {
        for (const std::string& n : found)
            if (known.count(n)) candidates.push_back(n);
        isCandidate.insert(candidates.begin(), candidates.end());
    }
    report += "Set names found in the ROM paths: " + std::to_string(found.size()) + "; machines the emulator knows among them: " +
              std::to_string(std::count_if(found.begin(), found.end(), [&](const std::string& n) { return known.count(n) > 0; })) +
              "\n";
    if (candidates.empty()) return {"no game set to put in the hall (none found in the ROM paths, and no --games)", report};

    // Titles, years, makers, and what kind of machine each is.
    std::vector<std::string> argv{emulator, "-listxml"};
    argv.insert(argv.end(), candidates.begin(), candidates.end());
    error = ask(runner, o, argv, {0}, [&](ByteSource& s) {
        return readMachineList(s, [&](const MachineInfo& m) {
            if (!isCandidate.count(m.name)) return;
            info[m.name] = m;
            progress.show(kReadingStep, info.size(), candidates.size());
        });
    });
    if (!error.empty()) return {error, report};

    std::vector<std::pair<std::string, std::string>> leftOut;  // name, why
    std::vector<std::string> toVerify;
    for (const std::string& n : candidates) {
        const auto it = info.find(n);
        if (it == info.end()) {
            leftOut.push_back({n, "not in the emulator's machine list"});
            continue;
        }
        const MachineInfo& m = it->second;
        if (m.bios)
            leftOut.push_back({n, "a BIOS set"});
        else if (m.device)
            leftOut.push_back({n, "a device"});
        else if (m.mechanical)
            leftOut.push_back({n, "a mechanical machine"});
        else if (!m.runnable)
            leftOut.push_back({n, "not runnable"});
        else
            toVerify.push_back(n);
    }

    std::map<std::string, std::string> verified;  // name: "" good, else the emulator's words
    const std::vector<RomPathBatch> batches =
        toVerify.empty() ? std::vector<RomPathBatch>()
        : romPathsFit    ? std::vector<RomPathBatch>{{romPaths, toVerify}}
                         : shareOutRomPaths(toVerify, needs);
    std::size_t verifiedBefore = 0;  // the sets of the batches done
    for (const RomPathBatch& batch : batches) {
        argv = {emulator, "-verifyroms"};
        for (const std::string& a : romPathArguments(batch.romPaths)) argv.push_back(a);
        argv.insert(argv.end(), batch.sets.begin(), batch.sets.end());
        // Status 2 means some sets miss files. What the emulator says of a set, it says on
        // either stream: asked about one set it does not find, on standard error alone.
        VerifyAnswer answer(batch.sets);
        std::size_t shown = 0;  // the verdicts counted on the progress line
        std::string saidOnError;
        error = ask(runner, o, argv, {0, 2}, [&](ByteSource& s) {
            const std::string e = readLines(s, [&](const std::string& line) {
                if (!answer.take(line)) return;
                shown = answer.verdicts();
                progress.show(kVerifyingStep, verifiedBefore + shown, toVerify.size());
            });
            return e == kPrintedNothing ? std::string() : e;
        }, &saidOnError);
        if (!error.empty()) return {error, report};
        MemorySource errorLines(saidOnError);
        readLines(errorLines, [&](const std::string& line) { answer.take(line); });
        verifiedBefore += batch.sets.size();
        // The sets it named nowhere, or on its standard error, are done too.
        if (shown < batch.sets.size()) progress.show(kVerifyingStep, verifiedBefore, toVerify.size());
        for (const std::string& n : batch.sets) verified[n] = answer.good(n) ? std::string() : answer.whyNot(n);
    }
    // A clone goes in unless its parent does: most famous games are clones, and a player
    // with pacman.zip and no puckman.zip wants Pac-Man.
    const auto placed = [&](const std::string& n) {
        const auto v = verified.find(n);
        return v != verified.end() && v->second.empty();
    };
    std::vector<MachineInfo> games;
    std::map<std::string, std::string> whyPlaced;  // a clone: the rule that put it in
    for (const std::string& n : toVerify) {
        const std::string& why = verified[n];
        const std::string& parent = info[n].cloneOf;
        if (!why.empty()) {
            leftOut.push_back({n, "not verified: " + why});
            continue;
        }
        if (!parent.empty()) {
            const std::string clone = "a clone of " + parent;
            if (o.gamesGiven)
                whyPlaced[n] = clone + ", named in --games";
            else if (o.clones)
                whyPlaced[n] = clone + ", taken by --clones";
            else if (placed(parent)) {
                leftOut.push_back({n, clone + ", which is in the hall (--clones takes clones)"});
                continue;
            } else
                whyPlaced[n] = clone + (isCandidate.count(parent) ? ", which is left out" : ", which is not here");
        }
        games.push_back(info[n]);
    }
    if (games.empty()) {
        report += "Games in the hall (0), by machine number:\n";
        reportLeftOut(leftOut, report);
        return {"no game could be verified, so no hall was made", report};
    }
    // Every hall's launcher names all the ROM paths, or when they do not fit, those its games need.
    const auto launcherFor = [&](const std::vector<MachineInfo>& inHall) {
        if (romPathsFit) return launcherScript(emulator, romPaths, o.emulatorOptions);
        std::set<std::string> needed;
        for (const MachineInfo& m : inHall)
            for (const std::string& f : needs(m.name)) needed.insert(f);
        std::vector<std::string> folders;
        for (const std::string& f : romPaths)
            if (needed.count(f)) folders.push_back(f);
        return launcherScript(emulator, folders, o.emulatorOptions);
    };
    std::vector<MadeFile> files;
    if (games.size() <= std::size_t(kMostGamesInHall)) {
        if (!o.gamesGiven)
            std::stable_sort(games.begin(), games.end(), byTitle);
        const MadeHall hall = makeOneHall(games, {}, launcherFor(games), whyPlaced);
        report += "Games in the hall (" + hall.listed + "), by machine number:\n" + hall.report;
        reportLeftOut(leftOut, report);
        files = hall.files;
    } else {
        if (games.size() > kMostBuildingGames) {
            std::stable_sort(games.begin(), games.end(), byTitle);
            for (std::size_t i = kMostBuildingGames; i < games.size(); ++i)
                leftOut.push_back({games[i].name, "beyond the 10,000 games a building holds"});
            games.resize(kMostBuildingGames);
        }
        const Building building = planBuilding(std::move(games), o.groupBy, std::size_t(kMostGamesBehindDoor), std::size_t(kMostDoors));
        report += "A building of " + std::to_string(building.halls.size()) + " halls for " +
                  std::to_string(building.games.size()) + " games, grouped by " + groupByName(o.groupBy) + ":\n";
        for (const PlannedHall& planned : building.halls) {
            std::vector<MachineInfo> inHall;
            for (std::size_t g : planned.games) inHall.push_back(building.games[g]);
            std::vector<Door> doors;
            if (planned.parent >= 0) doors.push_back({0, 0, "..", building.halls[std::size_t(planned.parent)].label});
            for (int child : planned.halls) {
                const PlannedHall& to = building.halls[std::size_t(child)];
                doors.push_back({0, 0, fs::path(to.folder).filename().string(), to.label});
            }
            const MadeHall hall = makeOneHall(inHall, doors, launcherFor(inHall), whyPlaced);
            report += "Hall " + (planned.folder.empty() ? o.folder : planned.folder) + " (" + planned.label + "): " +
                      std::to_string(doors.size()) + " door(s), " + hall.listed + " game(s)" +
                      (hall.report.empty() ? "\n" : ", by machine number:\n" + hall.report);
            for (const MadeFile& f : hall.files)
                files.push_back({planned.folder.empty() ? f.path : planned.folder + "/" + f.path, f.bytes, f.executable});
        }
        reportLeftOut(leftOut, report);
    }

    if (std::string e = writeHallFolder(o.folder, o.force, files, [&] { return runner.stopSignal() != 0; }); !e.empty())
        return {e, report};
    std::string written;
    for (const MadeFile& f : files)
        if (f.path.find('/') == std::string::npos) written += (written.empty() ? "" : ", ") + f.path;
    const std::size_t comma = written.rfind(", ");
    if (comma != std::string::npos) written.replace(comma, 2, " and ");
    report += "Wrote " + written + " in " + o.folder + (files.size() > 4 ? ", and the other halls in folders of it" : "") + "\n";
    return result;
}

}  // namespace hall_tool
