/*
 * Runs the keldora-hall commands: runCommand picks one by the first argument and hands it the
 * others; the function chosen parses them, calls the code that does the work and returns the exit
 * status. Usage errors are returned before that work begins. What depends on the system (drawing
 * text, writing PNG, running programs, the machine list) comes in through Platform. `new` makes
 * the hall first and then goes through the same picturesOf as `pictures`, with one runner and one
 * progress display for both steps.
 */
#include "hall_tool/commands.h"

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>

#include "app/version_text.h"
#include "hall_tool/building_preview.h"
#include "hall_tool/check_report.h"
#include "hall_tool/hall_pictures.h"
#include "hall_tool/hall_check.h"
#include "hall_tool/new_hall.h"
#include "hall_tool/preview.h"
#include "hall_tool/progress_lines.h"
#include "ui/client_area.h"
#include "version.h"

namespace hall_tool {

namespace {

// Goes to standard error after a usage error and to standard output, ahead of kHelp, when help is
// asked for. An option added to a command has to be added here and in that command's own help.
const char* const kUsage =
    "usage: keldora-hall check [DIR] [-q] [--json] [--all]\n"
    "       keldora-hall preview [DIR] -o FILE.png [--scale N]\n"
    "       keldora-hall preview [DIR] --all -o FOLDER [--scale N]\n"
    "       keldora-hall new DIR --emulator PROGRAM [--rompath PATH]... [--games NAME,...]\n"
    "                        [--by title|year|maker] [--emulator-option OPT]... [--clones] [--force]\n"
    "                        [--time-limit SECONDS] [--progress-lines]\n"
    "                        [--make-snapshots] [--snapshot-seconds N]\n"
    "       keldora-hall pictures [DIR] [--all] [--make-snapshots] [--snapshot-seconds N]\n"
    "                        [--time-limit SECONDS] [--progress-lines]\n"
    "       keldora-hall COMMAND --help\n"
    "       keldora-hall --version\n";

const char* const kHelp =
    "keldora-hall: checks, previews and makes hall folders for keldora. It opens no window.\n"
    "\n"
    "  check     tells what the hall folder holds and what is wrong with it\n"
    "  preview   writes the hall as the player first sees it, as PNG\n"
    "  new       makes a hall folder from the game sets an emulator finds\n"
    "  pictures  copies or makes the games' pictures of a hall or a building\n"
    "\n"
    "Run `keldora-hall COMMAND --help` for the options of each.\n";

// The exit statuses named here are the values of checkStatus and, with --all, checkAllStatus; a
// change there has to be carried over. The parser also takes --quiet for -q.
const char* const kCheckHelp =
    "usage: keldora-hall check [DIR] [-q] [--json] [--all]\n"
    "\n"
    "Reads the hall folder DIR (the working directory by default) exactly as keldora does and\n"
    "prints the hall as a grid of 15 columns and 12 rows with the machines' numbers, which game\n"
    "each machine runs, the doors to other halls, and every problem: one line each, naming the\n"
    "file, and the row and column where there is one. A door that leads to no hall or cannot be\n"
    "faced is a problem; one whose hall has no door back is noted.\n"
    "\n"
    "  --all     check every hall reachable through doors, each once, and name the games that\n"
    "            stand in more than one of them\n"
    "  -q        print the problems only\n"
    "  --json    print the same facts as one JSON object\n"
    "\n"
    "Exit status: 0 the hall is sound, 1 it has problems, 2 it cannot be read.\n";

// The limits of --scale are written out here, in the number() call in preview and in its error
// message; the three have to agree.
const char* const kPreviewHelp =
    "usage: keldora-hall preview [DIR] -o FILE.png [--scale N]\n"
    "       keldora-hall preview [DIR] --all -o FOLDER [--scale N]\n"
    "\n"
    "Writes the hall of the folder DIR (the working directory by default) as the player first\n"
    "sees it: the same 800 x 600 pixels as keldora's first frame.\n"
    "\n"
    "  -o FILE.png    where to write the picture: a new name or a regular file, which is\n"
    "                 replaced (never a device, FIFO, socket, folder or the hall's own files)\n"
    "  -o -           write it to standard output, when that is no terminal\n"
    "  --all          a picture of every hall reachable through doors, each in FOLDER (made\n"
    "                 when missing) under its folder's name: the hub's own name, the others\n"
    "                 their folders below it joined by '_', as hub.png, a-f_a-c.png\n"
    "  --scale N      make every pixel an N x N square (1 to 8; 1 by default)\n"
    "\n"
    "Exit status: 0 written, 2 the hall cannot be read (keldora would not start there) or the\n"
    "picture cannot be written.\n";

// The 10,000 games named here are kMostBuildingGames, and the words after --by are those
// groupByNamed knows; neither is filled in from the code, so a change there needs one here.
const char* const kNewHelp =
    "usage: keldora-hall new DIR --emulator PROGRAM [--rompath PATH]... [--games NAME,...]\n"
    "                        [--by title|year|maker] [--emulator-option OPT]... [--clones] [--force]\n"
    "                        [--time-limit SECONDS] [--progress-lines]\n"
    "                        [--make-snapshots] [--snapshot-seconds N]\n"
    "\n"
    "Makes the hall folder DIR from the game sets the emulator (MAME or one that answers like it)\n"
    "finds: the set names in the ROM paths (archives and folders) are looked up in the emulator's\n"
    "machine list and verified with its own verify command; BIOS sets, devices, mechanical and\n"
    "non-runnable machines are left out, and so is a clone whose parent is in the hall unless\n"
    "--clones is given (pacman.zip without puckman.zip gives Pac-Man). What is left out is named\n"
    "with the reason, in the emulator's own words for a set that did not verify. Up to 27 games make\n"
    "one hall (by --games, in that order, or by title). More make a building: DIR is the hub,\n"
    "whose doors lead to halls of at most 26 games in folders of it (through a level of group\n"
    "halls when the hub's 26 places for doors are too few), each door labelled with the range\n"
    "behind it and each hall with a door back; up to 10,000 games, the others named as left out.\n"
    "\n"
    "Writes KELDORA.dat (the games), KELDORA.MAP (a hall where every machine and door can be\n"
    "faced from the start), KELDORA.DOR (the doors, in a building) and mame32p.exe (a script that\n"
    "starts PROGRAM with the ROM paths, the emulator options and the game) in each hall. Nothing\n"
    "is written when anything fails, and an existing file or hall folder is never overwritten\n"
    "without --force.\n"
    "\n"
    "Then each game's picture is copied from the emulator's snapshot folder into snap/ of its\n"
    "hall, as `keldora-hall pictures` does; with --make-snapshots the emulator makes those it\n"
    "does not have.\n"
    "\n"
    "  --emulator PROGRAM       the emulator (a path, or a name looked up in PATH)\n"
    "  --rompath PATH           a folder of game sets; may be given more than once\n"
    "  --games NAME,...         exactly these sets, verified whether or not a file of theirs\n"
    "                           was found (some machines need no ROM files)\n"
    "  --by title|year|maker    how a building shares out its games: alphabetical ranges of\n"
    "                           titles (the default), ranges of years, or makers\n"
    "  --emulator-option OPT    an option the launcher passes on every start, e.g. -window\n"
    "  --clones                 take every clone, also those whose parent is in the hall\n"
    "  --force                  overwrite the hall's files where they exist\n"
    "  --time-limit SECONDS     how long each request to the emulator may take (120)\n"
    "  --progress-lines         tell how far each step has come on standard output, as lines\n"
    "                           progress<TAB>STEP<TAB>DONE<TAB>FOUND (for keldora's first start)\n"
    "  --make-snapshots         run the emulator for each game whose picture it does not have\n"
    "  --snapshot-seconds N     emulated seconds before the picture is taken (30)\n"
    "\n"
    "SIGINT (Ctrl-C), SIGTERM or SIGHUP ends the emulator's run with all it started and leaves\n"
    "nothing behind; once the hall is written, it stays, with the pictures finished by then.\n"
    "\n"
    "Exit status: 0 the hall was made, 2 it was not (the reason is printed), 128 + the signal\n"
    "when a signal stopped it.\n";

// The limits of --snapshot-seconds are the ones pictureOption enforces. It accepts --time-limit
// from 1 to 86400, which this text does not spell out.
const char* const kPicturesHelp =
    "usage: keldora-hall pictures [DIR] [--all] [--make-snapshots] [--snapshot-seconds N]\n"
    "                             [--time-limit SECONDS] [--progress-lines]\n"
    "\n"
    "Puts a picture of each game of the hall DIR (the working directory by default), and of\n"
    "every hall reachable through its doors, in the hall's snap/ folder as snap/NAME.png, NAME\n"
    "the game's short name. A picture is copied from the emulator's snapshot folder (its\n"
    "snapshot_directory setting): NAME.png there, or else the first by name of the pictures in\n"
    "its folder NAME/. The emulator is the hall's own mame32p.exe, which hands on what it is\n"
    "given. Nothing but snap/ is touched, and a picture is there whole or not at all.\n"
    "\n"
    "  --all                  every game's picture again, replacing those in snap/ (by\n"
    "                         default only the games without one get a picture)\n"
    "  --make-snapshots       run the emulator for each game whose picture it does not have,\n"
    "                         without a window or sound, one run a processor; its last frame\n"
    "                         is the picture\n"
    "  --snapshot-seconds N   emulated seconds before the picture is taken (1 to 3600; 30)\n"
    "  --time-limit SECONDS   how long each run of the emulator may take (120); a run that\n"
    "                         takes longer is ended with all it started, and its game named\n"
    "  --progress-lines       tell how far each step has come on standard output, as lines\n"
    "                         progress<TAB>STEP<TAB>DONE<TAB>FOUND\n"
    "\n"
    "The report names the pictures copied, made and missing, each missing one with the reason.\n"
    "SIGINT (Ctrl-C), SIGTERM or SIGHUP ends every run of the emulator with all it started;\n"
    "the pictures finished by then stay, and no picture is left half-written.\n"
    "\n"
    "Exit status: 0 done (missing pictures are named, not an error), 2 the hall cannot be\n"
    "read, 128 + the signal when a signal stopped it.\n";

// Returns the status as well as printing, so that a parser can leave with `return
// usageError(...)`. The 2 is the same status that a hall which cannot be read gives.
int usageError(const std::string& message) {
    std::cerr << "keldora-hall: " << message << "\n" << kUsage;
    return 2;
}

// Looks through all the arguments before any is parsed, so help is shown even beside a mistake:
// `check --bogus --help` prints the help and returns 0.
bool isHelp(const std::vector<std::string>& args) {
    for (const std::string& a : args)
        if (a == "--help" || a == "-h") return true;
    return false;
}

// Reads a whole number in [low, high]; nothing when the text is not one.
std::optional<int> number(const std::string& text, int low, int high) {
    // Digits alone are let through, so a sign, a blank or a decimal point is refused. At most nine
    // of them keep the value at 999999999 or less, which fits a 32-bit int, so std::stoi cannot
    // throw here.
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    const int n = std::stoi(text);
    if (n < low || n > high) return std::nullopt;
    return n;
}

// Parses first and checks after, so a wrong option is reported without any hall being read.
// Without a folder the working directory is checked.
int check(const std::vector<std::string>& args) {
    if (isHelp(args)) {
        std::cout << kCheckHelp;
        return 0;
    }
    std::optional<std::string> folder;
    bool quiet = false, json = false, all = false;
    for (const std::string& a : args) {
        // Known options are tested before the general test for a dash, which would otherwise
        // refuse them. A lone "-" is no option here and is taken as a folder name.
        if (a == "-q" || a == "--quiet")
            quiet = true;
        else if (a == "--all")
            all = true;
        else if (a == "--json")
            json = true;
        else if (a.starts_with("-") && a != "-")
            return usageError("check: unknown option " + a);
        else if (folder)
            return usageError("check: more than one folder given");
        else
            folder = a;
    }
    if (all) {
        const BuildingCheck building = checkBuilding(folder.value_or("."));
        // Worked out before printing because it chooses the stream: a plain report on an
        // unreadable first hall goes to standard error, while JSON stays on standard output, where
        // a script expects its object in every case.
        const int status = checkAllStatus(building);
        (status == 2 && !json ? std::cerr : std::cout) << (json ? checkAllJson(building) : checkAllText(building, quiet));
        return status;
    }
    const HallCheck hall = checkHall(folder.value_or("."));
    // JSON carries all the facts even with -q; `quiet` shapes the plain text alone. The stream is
    // chosen by the same rule as for --all.
    const std::string out = json ? checkJson(hall) : checkText(hall, quiet);
    (checkStatus(hall) == 2 && !json ? std::cerr : std::cout) << out;
    return checkStatus(hall);
}

// A picture of every hall reachable through doors, into the folder `output` (made when missing).
int previewAll(const std::string& hub, const std::string& output, int scale, const Platform& platform) {
    // With an error code passed in, the two calls below report a failure through it instead of
    // throwing.
    std::error_code ec;
    // Only the last part of the path is made: for "out/pics" the folder "out" has to exist
    // already. The reason is added to the message when the system gave one, which it need not do
    // where the name is taken by something else.
    if (!std::filesystem::is_directory(output, ec) && !std::filesystem::create_directory(output, ec)) {
        std::cerr << "keldora-hall: " << output << ": not a folder, and none can be made there"
                  << (ec ? ": " + ec.message() : std::string()) << "\n";
        return 2;
    }
    // The rasterizer and the frame are made once and used again for each hall, as all pictures
    // have the same size.
    const std::unique_ptr<ui::TextRasterizer> text = platform.text();
    ui::Frame frame(ui::kClientWidth, ui::kClientHeight);
    int status = 0;
    for (const HallPicture& picture : hallPictures(hub)) {
        const std::string path = (std::filesystem::path(output) / picture.fileName).string();
        // Each step runs only if the one before left `error` empty: the target is checked against
        // this hall's folder, then the hall is drawn, then the file is written. A hall that fails
        // early therefore never has the frame of the hall before it written under its name.
        std::string error = outputProblem(picture.hallFolder, path);
        if (error.empty()) error = firstFrame(picture.hallFolder, *text, frame);
        if (error.empty()) error = writeFramePng(frame, scale, path, platform.png);
        if (error.empty()) {
            std::cout << path << "  " << picture.hallFolder << "\n";
            continue;
        }
        std::cerr << "keldora-hall: " << picture.hallFolder << ": " << error << "\n";
        // A hall that fails does not end the loop; the others still get their pictures, and the
        // command returns 2 at the end.
        status = 2;
    }
    return status;
}

// Handles both forms, one picture or --all. What -o means depends on --all, which may come after
// it, so the output is judged only when all arguments have been read.
int preview(const std::vector<std::string>& args, const Platform& platform) {
    if (isHelp(args)) {
        std::cout << kPreviewHelp;
        return 0;
    }
    std::optional<std::string> folder, output;
    int scale = 1;
    bool all = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the argument after the option and moves `i` onto it, so that the loop does not
        // read it again as an option or a folder. At the end of the list it gives nothing and
        // leaves `i` alone.
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= args.size()) return std::nullopt;
            return args[++i];
        };
        if (a == "--all") {
            all = true;
        } else if (a == "-o" || a == "--output") {
            output = value();
            // An empty name is refused like a missing one. A name that begins with a dash is
            // accepted, which is what lets "-" through for standard output.
            if (!output || output->empty()) return usageError("preview: " + a + " needs a file name");
        } else if (a == "--scale") {
            const std::optional<std::string> v = value();
            // A missing value and one outside 1 to 8 both end as nothing and share one message.
            const std::optional<int> n = v ? number(*v, 1, 8) : std::nullopt;
            if (!n) return usageError("preview: --scale needs a whole number from 1 to 8");
            scale = *n;
        } else if (a.starts_with("-") && a != "-") {
            return usageError("preview: unknown option " + a);
        } else if (folder) {
            return usageError("preview: more than one folder given");
        } else {
            folder = a;
        }
    }
    if (all) {
        // Several pictures cannot go to standard output one after another as one PNG, so "-" is
        // refused here though a single preview takes it.
        if (!output || *output == "-") return usageError("preview: --all needs -o FOLDER");
        return previewAll(folder.value_or("."), *output, scale, platform);
    }
    if (!output) return usageError("preview: -o FILE.png is needed");
    // Asked before anything is drawn, so that a target which may not be written is refused without
    // reading the hall or touching the file.
    if (const std::string problem = outputProblem(folder.value_or("."), *output); !problem.empty()) {
        std::cerr << "keldora-hall: " << problem << "\n";
        return 2;
    }
    const std::unique_ptr<ui::TextRasterizer> text = platform.text();
    ui::Frame frame(ui::kClientWidth, ui::kClientHeight);
    // The message names the folder, since what went wrong lies in the hall; the one for a failed
    // write below leaves it out.
    if (const std::string error = firstFrame(folder.value_or("."), *text, frame); !error.empty()) {
        std::cerr << "keldora-hall: " << folder.value_or(".") << ": " << error << "\n";
        return 2;
    }
    if (const std::string error = writeFramePng(frame, scale, *output, platform.png); !error.empty()) {
        std::cerr << "keldora-hall: " << error << "\n";
        return 2;
    }
    return 0;
}

// How far a command has come: as lines on standard output for keldora's first start, or on a
// terminal's line.
std::unique_ptr<Progress> progressShown(bool asLines) {
    // Flushed line by line: standard output into a pipe is usually buffered, and the program
    // reading it would otherwise see the steps late and in lumps.
    if (asLines) return std::make_unique<ProgressLines>([](std::string_view line) { std::cout << line << std::flush; });
    return progressOnStandardError();
}

// The options of the emulator's runs for pictures (and, in `new`, its time limit for every
// request), from `args[i]` (and the value after it); whether it was
// one of them. A usage error goes to `error`.
bool pictureOption(const std::vector<std::string>& args, std::size_t& i, PictureOptions& options, std::string& error) {
    // Stays bound to the option's own text when `i` moves on to the value, since it refers to the
    // element and not to the position.
    const std::string& a = args[i];
    if (a == "--make-snapshots") {
        options.make = true;
    } else if (a == "--snapshot-seconds") {
        // The bounds test comes first, so `i` moves only when there is a value to take. With
        // "--snapshot-seconds 45", `i` ends on "45" and the caller's loop goes on after it; 0 or
        // 3601 gives the error and leaves the option as it was.
        const std::optional<int> n = i + 1 < args.size() ? number(args[++i], 1, 3600) : std::nullopt;
        if (!n) error = "--snapshot-seconds needs a whole number of emulated seconds from 1 to 3600";
        else options.seconds = *n;
    } else if (a == "--time-limit") {
        // Used for each run of the emulator for pictures; makeNew also copies it into the options
        // for making the hall.
        const std::optional<int> n = i + 1 < args.size() ? number(args[++i], 1, 86400) : std::nullopt;
        if (!n) error = "--time-limit needs a whole number of seconds from 1 to 86400";
        else options.timeLimit = std::chrono::seconds(*n);
    } else {
        // Leaves `i` and `error` untouched, so the caller can go on to try its own options on the
        // same argument.
        return false;
    }
    // Also reached when the value was bad: true means that the option was recognised, not that it
    // was accepted, so a caller has to look at `error` before it goes on.
    return true;
}

// Places the pictures of the hall `folder` and reports them; the exit status, `status` when
// all went as it should.
int picturesOf(const std::string& folder, const PictureOptions& options, ProgramRunner& runner, Progress& progress,
               int status) {
    const PicturesResult pictures = placePictures(folder, options, runner, progress);
    // Printed before the outcome is looked at, so that pictures already placed are named even when
    // an error or a signal cut the work short.
    std::cout << pictures.report;
    // An error is answered before a stop, so when a result has both, the status is 2 and not that
    // of the signal.
    if (!pictures.error.empty()) {
        std::cerr << "keldora-hall: " << pictures.error << "\n";
        return 2;
    }
    if (pictures.stopped) {
        std::cerr << "keldora-hall: pictures: stopped by a signal; the pictures finished stay\n";
        // The status a shell gives for a program ended by a signal: SIGINT, which is 2, gives 130.
        return 128 + runner.stopSignal();
    }
    return status;
}

// The command for a hall that exists already. Its --all means every game's picture again, and not
// every hall as it does for check and preview.
int pictures(const std::vector<std::string>& args, const Platform& platform) {
    if (isHelp(args)) {
        std::cout << kPicturesHelp;
        return 0;
    }
    std::optional<std::string> folder;
    PictureOptions options;
    bool progressLines = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        std::string error;
        // Tried first on each argument; `error` is new for every turn of the loop, so text in it
        // can only come from this argument.
        if (pictureOption(args, i, options, error)) {
            if (!error.empty()) return usageError("pictures: " + error);
        } else if (a == "--all") {
            options.all = true;
        } else if (a == "--progress-lines") {
            progressLines = true;
        } else if (a.starts_with("-") && a != "-") {
            return usageError("pictures: unknown option " + a);
        } else if (folder) {
            return usageError("pictures: more than one folder given");
        } else {
            folder = a;
        }
    }
    // Asked for only after the arguments have been accepted, so a usage error returns without a
    // runner or a progress display.
    const std::unique_ptr<ProgramRunner> runner = platform.programs();
    const std::unique_ptr<Progress> progress = progressShown(progressLines);
    return picturesOf(folder.value_or("."), options, *runner, *progress, 0);
}

// Makes a hall or a building and then its pictures. The two steps count differently: without a
// hall the command fails, while missing pictures leave it a success.
int makeNew(const std::vector<std::string>& args, const Platform& platform) {
    if (isHelp(args)) {
        std::cout << kNewHelp;
        return 0;
    }
    NewHallOptions options;
    PictureOptions pictureOptions;
    bool haveFolder = false;
    bool progressLines = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Unlike the helper in preview, this one refuses an empty value as well and writes into a
        // string of the caller's. When it returns false, neither that string nor `i` has changed.
        auto value = [&](std::string& into) {
            if (i + 1 >= args.size() || args[i + 1].empty()) return false;
            into = args[++i];
            return true;
        };
        std::string v;
        // `v` serves here as the place for the error text. It is still empty when pictureOption
        // returns false, and the branches below then use it for their values.
        if (pictureOption(args, i, pictureOptions, v)) {
            if (!v.empty()) return usageError("new: " + v);
        } else if (a == "--emulator") {
            if (!value(options.emulator)) return usageError("new: --emulator needs a program");
        } else if (a == "--rompath") {
            if (!value(v)) return usageError("new: --rompath needs a folder");
            options.romPaths.push_back(v);
        } else if (a == "--games") {
            if (!value(v)) return usageError("new: --games needs set names, separated by commas");
            // Set apart from the list itself, because "--games ," names no set: the list stays
            // empty, yet the option was given.
            options.gamesGiven = true;
            std::size_t start = 0;
            // Cuts the value at its commas and drops empty names: "pacman,,galaga" gives "pacman"
            // and "galaga". The last name has no comma after it, so the end is tested after the
            // name is stored. Further --games options add to the same list.
            for (;;) {
                const std::size_t comma = v.find(',', start);
                const std::string name = v.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
                if (!name.empty()) options.games.push_back(name);
                if (comma == std::string::npos) break;
                start = comma + 1;
            }
        } else if (a == "--by") {
            // A missing value and an unknown word both end as nothing, so one message covers them.
            const std::optional<GroupBy> by = value(v) ? groupByNamed(v) : std::nullopt;
            if (!by) return usageError("new: --by needs title, year or maker");
            options.groupBy = *by;
        } else if (a == "--emulator-option") {
            // An emulator option begins with a dash itself, so take the next argument as it is.
            if (i + 1 >= args.size()) return usageError("new: --emulator-option needs an option");
            options.emulatorOptions.push_back(args[++i]);
        } else if (a == "--clones") {
            options.clones = true;
        } else if (a == "--force") {
            options.force = true;
        } else if (a == "--progress-lines") {
            progressLines = true;
        } else if (a.starts_with("-")) {
            // No exception for a lone "-" here: `new` has to make its folder, and refuses the name
            // that the other commands would take as one.
            return usageError("new: unknown option " + a);
        } else if (haveFolder) {
            return usageError("new: more than one folder given");
        } else {
            options.folder = a;
            haveFolder = true;
        }
    }
    // The second test catches an empty argument, which sets haveFolder but names no folder. `new`
    // writes files, so it does not fall back to the working directory.
    if (!haveFolder || options.folder.empty()) return usageError("new: the hall folder DIR is needed");
    if (options.emulator.empty()) return usageError("new: --emulator PROGRAM is needed");
    // pictureOption has put --time-limit into the picture options alone. It is copied after the
    // loop, so that the option counts wherever it stands, and also when it was not given.
    options.timeLimit = pictureOptions.timeLimit;
    // One runner serves both the making of the hall and the pictures, so stopSignal() is asked of
    // the object that ran the programs.
    const std::unique_ptr<ProgramRunner> runner = platform.programs();
    const std::unique_ptr<Progress> progress = progressShown(progressLines);
    const NewHallResult result = makeHall(options, *runner, platform.machineList, *progress);
    // Printed on failure too, ahead of the error, so that what the report has to say is not lost.
    std::cout << result.report;
    if (!result.error.empty()) {
        std::cerr << "keldora-hall: " << result.error << "\n";
        // Stopped by a signal: the status a shell gives a program that signal ended.
        if (const int signal = runner->stopSignal(); signal != 0) return 128 + signal;
        return 2;
    }
    // The hall is made: its pictures cannot unmake it.
    const int status = picturesOf(options.folder, pictureOptions, *runner, *progress, 0);
    // A failure of the pictures, already printed by picturesOf, becomes 0 because the hall stands.
    // The status of a signal, such as 130, is passed on so that the caller learns of the stop.
    return status == 2 ? 0 : status;
}

}  // namespace

// `args` begins with the command itself, without the program's name. The status returned is 0 for
// help and version, and otherwise what the command or usageError gives.
int runCommand(const std::vector<std::string>& args, const Platform& platform) {
    if (args.empty()) return usageError("a command is needed");
    const std::string& command = args[0];
    // args.begin() + 1 is valid because an empty list has been answered above; for a command
    // without arguments `rest` is simply empty.
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    if (command == "--help" || command == "-h" || command == "help") {
        std::cout << kUsage << "\n" << kHelp;
        return 0;
    }
    if (command == "--version") {
        std::cout << "keldora-hall " << versionText(version::kMajor, version::kMinor, version::kRevision) << " (build "
                  << version::kBuild << ")\n";
        return 0;
    }
    if (command == "check") return check(rest);
    if (command == "preview") return preview(rest, platform);
    if (command == "new") return makeNew(rest, platform);
    if (command == "pictures") return pictures(rest, platform);
    // Reached by any word not matched above, including an option placed before the command, as in
    // `--all check`.
    return usageError("unknown command " + command);
}

}  // namespace hall_tool
