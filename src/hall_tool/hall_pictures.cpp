/*
 * Gives each game of a building's halls a picture file in its hall's folder. It lists the sets of
 * all readable halls, copies what it can from the snapshot folder named by the hub's emulator,
 * and, if asked to make pictures, runs a hall's own emulator for each set that could not be
 * copied. Listing and copying run on one thread, making on several, and the counts and reasons
 * gathered on the way become one text report. A stop request is looked at between sets, and the
 * report is still written for what was done by then.
 */
#include "hall_tool/hall_pictures.h"

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <vector>

#include "hall/hall_folder.h"
#include "hall_tool/building_check.h"
#include "hall_tool/emulator_settings.h"
#include "hall_tool/launcher_script.h"
#include "hall_tool/output_lines.h"
#include "hall_tool/set_name.h"
#include "hall_tool/snapshot_files.h"
#include "hall_tool/temporary_folder.h"

namespace hall_tool {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kCopyingStep = "copying pictures";
constexpr std::string_view kMakingStep = "making pictures";

// A game whose picture is wanted in a hall.
struct Wanted {
    std::string hall;
    std::string emulator;  // the hall's mame32p.exe, as an absolute path
    std::string set;
};

// A set left without a picture and the reason, one line of the report each.
struct Missing {
    std::string set;
    std::string why;
};

// The emulator's snapshot folder, as its settings name it; "" and `error` set when it cannot
// tell.
std::string snapshotFolderOf(const std::string& emulator, std::chrono::milliseconds timeLimit, ProgramRunner& runner,
                             std::string& error) {
    std::string settings;
    const std::unique_ptr<ProgramOutput> out = runner.start({emulator, "-showconfig"}, timeLimit, error);
    if (!out) return {};
    // The output is read to its end before finish is called. An error from finish goes before a
    // read error, and settings that came with either are not used.
    const std::string readError = readLines(*out, [&](const std::string& line) { settings += line + "\n"; });
    error = out->finish({0});
    if (error.empty()) error = readError;
    if (!error.empty()) return {};
    const std::string given = settingOf(settings, "snapshot_directory");
    const std::string folder = withHome(given, std::getenv("HOME"));
    if (folder.empty())
        error = given.empty() ? "its settings (-showconfig) name no snapshot_directory"
                              : "its snapshot_directory " + given + " needs $HOME, which is not set";
    return folder;
}

// Where the emulator's pictures are written first: $TMPDIR, or /tmp.
fs::path temporaryPlace() {
    // A TMPDIR that is set but empty counts as not set.
    const char* base = std::getenv("TMPDIR");
    return base && *base ? base : "/tmp";
}

// Runs the hall's emulator for the set until it writes its last frame into a temporary folder,
// and puts that picture into the hall. Returns why there is none, or "".
std::string makePicture(const Wanted& w, const PictureOptions& o, ProgramRunner& runner) {
    // Each call has its own folder, so parallel runs never mix their pictures, even when two halls
    // want the same set.
    const TemporaryFolder folder(temporaryPlace(), "keldora-snapshot-");
    if (folder.path().empty())
        return "no temporary folder for the emulator's picture in " + temporaryPlace().string() + ": " + std::strerror(errno);
    // The seconds to run are emulated ones, which pass as fast as the processor allows with
    // -nothrottle; o.timeLimit is handed to the runner separately.
    const std::vector<std::string> argv{w.emulator, w.set,    "-seconds_to_run", std::to_string(o.seconds),
                                        "-video",   "none",   "-sound",          "none",
                                        "-nothrottle", "-snapshot_directory", folder.path().string()};
    std::string error;
    const std::unique_ptr<ProgramOutput> out = runner.start(argv, o.timeLimit, error);
    if (out) {
        char buffer[4096];
        while (out->read(buffer, sizeof buffer) > 0) {
        }
        error = out->finish({0});
    }
    // The runner names the run; the report names the set already.
    if (const std::string run = w.emulator + " " + w.set + ": "; error.starts_with(run)) error.erase(0, run.size());
    // After a failed run the folder is not searched, so a picture it may have written is not used.
    if (!error.empty()) return "the emulator " + error;
    const std::string picture = pictureIn(folder.path().string(), w.set);
    if (picture.empty()) return "the emulator wrote no picture";
    return putPicture(picture, w.hall, w.set);
}

std::string names(const std::vector<std::string>& sets) {
    std::string s;
    for (const std::string& n : sets) s += (s.empty() ? "" : ", ") + n;
    return s;
}

}  // namespace

PicturesResult placePictures(const std::string& hub, const PictureOptions& o, ProgramRunner& runner, Progress& progress) {
    PicturesResult result;
    const BuildingCheck building = checkBuilding(hub);
    // Only an unreadable first hall ends the work here; a later one gets a line in the report and
    // is skipped. The test for an empty list must come first, as front() needs an element.
    if (building.halls.empty() || !building.halls.front().unreadable.empty())
        return {hub + ": " + (building.halls.empty() ? std::string("not a hall") : building.halls.front().unreadable), "", false};

    // The hub's emulator is asked once, for all halls. Failing here is not fatal: snapshots stays
    // empty, the summary line gives emulatorError, and pictures can still be made.
    std::string emulatorError;
    const std::string hubEmulator = fs::absolute(fs::path(hub) / HallFolder::kEmulatorFile).string();
    const std::string snapshots = snapshotFolderOf(hubEmulator, o.timeLimit, runner, emulatorError);
    if (runner.stopped()) return {"", "", true};

    std::vector<std::string> copied, kept;
    std::vector<Missing> missing;
    std::vector<Wanted> toMake;
    std::vector<Wanted> toCopy;
    for (const HallCheck& hall : building.halls) {
        if (!hall.unreadable.empty()) {
            result.report += "Pictures: " + hall.folder + " left alone: " + hall.unreadable + "\n";
            continue;
        }
        removeUnfinishedPictures(hall.folder);
        const std::string emulator = fs::absolute(fs::path(hall.folder) / HallFolder::kEmulatorFile).string();
        // Kept per hall, so a set used by two machines of one hall is wanted once, but a set found
        // in two halls is wanted, and counted, once for each.
        std::set<std::string> seen;
        // Entries count from 1 up to and including gamesStored(); entry 0 is not looked at.
        for (int n = 1; n <= hall.gamesStored(); ++n) {
            const GameEntry& game = hall.state.games[std::size_t(n)];
            if (!game.isGame() || !seen.insert(game.shortName).second) continue;
            if (!isSetName(game.shortName)) {
                missing.push_back({game.shortName, "not a short name of the emulator's, so no picture file is named after it"});
                continue;
            }
            std::error_code ec;
            const fs::path target = fs::path(hall.folder) / kHallPictures / (game.shortName + ".png");
            // The link itself is examined, so a dangling link counts as there. So does a path
            // whose state cannot be told: only a name known to be absent is filled, unless o.all
            // is set.
            if (!o.all && fs::symlink_status(target, ec).type() != fs::file_type::not_found) {
                kept.push_back(game.shortName);
                continue;
            }
            toCopy.push_back({hall.folder, emulator, game.shortName});
        }
    }

    // Sets not reached before a stop enter no list: with ten to copy and a stop after four, the
    // report accounts for those four only.
    for (std::size_t i = 0; i < toCopy.size() && !runner.stopped(); ++i) {
        const Wanted& w = toCopy[i];
        const std::string from = pictureIn(snapshots, w.set);
        std::string why = from.empty() ? (snapshots.empty() ? "no snapshot folder to copy from" : "not in " + snapshots)
                                       : putPicture(from, w.hall, w.set);
        progress.show(kCopyingStep, i + 1, toCopy.size());
        // When pictures are to be made, the reason the copy failed is dropped, and the outcome of
        // the emulator's run takes its place.
        if (why.empty())
            copied.push_back(w.set);
        else if (o.make)
            toMake.push_back(w);
        else
            missing.push_back({w.set, why});
    }

    // One emulator a processor, each taking the next set when its own is done.
    std::vector<std::optional<std::string>> outcome(toMake.size());  // none: never run
    {
        // Guards next, done, outcome and the progress display, which all jobs share.
        std::mutex lock;
        std::size_t next = 0, done = 0;
        if (!toMake.empty()) progress.show(kMakingStep, 0, toMake.size());
        const auto job = [&] {
            for (;;) {
                std::size_t i;
                {
                    const std::lock_guard<std::mutex> hold(lock);
                    if (next >= toMake.size() || runner.stopped()) return;
                    i = next++;
                }
                // Runs without the lock; holding it here would let only one emulator run at a
                // time.
                std::string why = makePicture(toMake[i], o, runner);
                const std::lock_guard<std::mutex> hold(lock);
                outcome[i] = std::move(why);
                progress.show(kMakingStep, ++done, toMake.size());
            }
        };
        // hardware_concurrency() may return 0 when it cannot tell, hence at least one.
        const unsigned processors = std::max(1u, std::thread::hardware_concurrency());
        // No more threads than sets: eight processors and three sets give three threads, and
        // nothing to make gives none.
        const std::size_t jobs = std::min<std::size_t>(o.jobs ? o.jobs : processors, toMake.size());
        std::vector<std::thread> running;
        for (std::size_t j = 0; j < jobs; ++j) running.emplace_back(job);
        // The threads use this block's variables by reference, and outcome is read without the
        // lock below, so all must have ended here.
        for (std::thread& t : running) t.join();
    }
    progress.clear();
    result.stopped = runner.stopped();

    std::vector<std::string> made;
    for (std::size_t i = 0; i < toMake.size(); ++i) {
        // A job ends only when no set is left or the run is stopped, so an outcome without a value
        // means a stop. An empty text means success, other text is the reason.
        if (!outcome[i])
            missing.push_back({toMake[i].set, "not made: the run was stopped first"});
        else if (outcome[i]->empty())
            made.push_back(toMake[i].set);
        else
            missing.push_back({toMake[i].set, *outcome[i]});
    }

    std::string& r = result.report;
    r += "Pictures: " + std::to_string(copied.size()) + " copied, " + std::to_string(made.size()) + " made, " +
         std::to_string(missing.size()) + " missing, " + std::to_string(kept.size()) + " already there; from " +
         (snapshots.empty() ? "no snapshot folder (the emulator " + emulatorError + ")" : snapshots) + "\n";
    if (!copied.empty()) r += "Pictures copied (" + std::to_string(copied.size()) + "): " + names(copied) + "\n";
    if (!made.empty()) r += "Pictures made (" + std::to_string(made.size()) + "): " + names(made) + "\n";
    if (!missing.empty()) {
        r += "Pictures missing (" + std::to_string(missing.size()) + "):\n";
        for (const Missing& m : missing) r += "  " + m.set + "  " + m.why + "\n";
        // Left out after a stopped run and when making was already asked for.
        if (!o.make && !result.stopped)
            r += "Hint: keldora-hall pictures " + shellQuoted(hub) +
                 " --make-snapshots makes the missing pictures by running the emulator for each set (" +
                 std::to_string(o.seconds) + " emulated seconds each)\n";
    }
    return result;
}

}  // namespace hall_tool
