/*
 * Makes a first hall from the emulator's own ROM folders by running other programs. makeFirstHall
 * asks the emulator for its settings, takes the ROM folders that exist from them, and passes these
 * to keldora-hall new, whose output it splits into progress and report. Each way of failing ends
 * in a text in result.missing that closes with a command the user can type; a stop by the user
 * leaves no such text. missingGamesScript wraps a text of this kind in a shell script that prints
 * it.
 */
#include "hall_tool/first_hall.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>

#include "hall_tool/emulator_settings.h"
#include "hall_tool/launcher_script.h"
#include "hall_tool/new_hall.h"
#include "hall_tool/output_lines.h"
#include "hall_tool/progress_lines.h"

namespace hall_tool {

namespace fs = std::filesystem;

namespace {

constexpr const char* kDebianEmulator = "/usr/games/mame";
// Four requests at 120 s come to 8 minutes, which leaves 2 of the 10 below for the rest. A longer
// limit here or there needs the sum done again.
constexpr std::chrono::seconds kTimeLimit{120};
// keldora-hall new's four requests at its 120 s each, and the rest.
constexpr std::chrono::minutes kMakingLimit{10};
// The most ROM folders a message names; the command names them all up to this many too.
constexpr std::size_t kMostNamedFolders = 5;

// The command that makes the user's hall, to be typed in a shell.
std::string makeCommand(const std::string& folder, const std::string& emulator, const std::vector<std::string>& romPaths) {
    // Folder names go through shellQuoted because the user pastes this line into a shell, where a
    // blank would split them.
    std::string command = "keldora-hall new " + shellQuoted(folder) + " --force --emulator " +
                          (emulator.empty() ? std::string("mame") : shellQuoted(emulator));
    if (romPaths.empty()) return command + " --rompath YOUR-ROM-FOLDER";
    // With more folders than the limit a placeholder stands for them all, since a command with
    // only some would make a different hall.
    if (romPaths.size() > kMostNamedFolders) return command + " --rompath FOLDER (each ROM folder once)";
    for (const std::string& p : romPaths) command += " --rompath " + shellQuoted(p);
    return command;
}

// The folders for a message: each of a few, or the first few and how many more.
std::string joined(const std::vector<std::string>& paths) {
    std::string s;
    for (std::size_t i = 0; i < paths.size() && i < kMostNamedFolders; ++i) s += (s.empty() ? "" : ", ") + paths[i];
    // Seven folders give the first five and then " and 2 more".
    if (paths.size() > kMostNamedFolders) s += " and " + std::to_string(paths.size() - kMostNamedFolders) + " more";
    return s;
}

// Whether keldora-hall new's reason is that the folders hold no game it could put in a hall.
bool noGamesFound(const std::string& why) { return why.starts_with("no game "); }

}  // namespace

// The order is the environment variable, then PATH, then the Debian place. A variable that is set
// but names no emulator ends the search with an error, so that another emulator is not used
// unnoticed. Of the two strings returned, one is always empty: the path or the reason.
FoundEmulator findEmulator(const char* fromEnvironment) {
    std::string error;
    if (fromEnvironment && *fromEnvironment) {
        std::string path = resolveProgram(fromEnvironment, error);
        if (!error.empty()) return {"", "KELDORA_EMULATOR names no emulator: " + error};
        return {path, ""};
    }
    if (std::string inPath = resolveProgram("mame", error); error.empty()) return {inPath, ""};
    if (::access(kDebianEmulator, X_OK) == 0) return {kDebianEmulator, ""};
    return {"", "KELDORA_EMULATOR is not set, and there is no mame in PATH or at " + std::string(kDebianEmulator)};
}

// Splits the value at semicolons and keeps the folders that exist, in their order. With home
// "/home/u", "$HOME/roms;/x;/y/../x" gives "/home/u/roms" and "/x", if both are there: the third
// part normalizes to the second and is dropped.
std::vector<std::string> romPathsOfSettings(const std::string& settings, const char* home) {
    std::vector<std::string> paths;
    const std::string value = settingOf(settings, "rompath");
    std::size_t from = 0;
    while (!value.empty()) {
        const std::size_t semicolon = value.find(';', from);
        const std::string given = value.substr(from, semicolon == std::string::npos ? std::string::npos : semicolon - from);
        const std::string path = withHome(given, home);
        std::error_code ec;
        if (!path.empty() && fs::is_directory(path, ec)) {
            // Relative parts are taken from this process's working directory and made absolute, so
            // they still hold in a command typed elsewhere.
            const std::string absolute = fs::absolute(path).lexically_normal().string();
            if (std::find(paths.begin(), paths.end(), absolute) == paths.end()) paths.push_back(absolute);
        }
        if (semicolon == std::string::npos) break;
        from = semicolon + 1;
    }
    return paths;
}

std::string noEmulatorMessage(const std::string& folder, const std::string& why) {
    return "No emulator: " + why + ".\nInstall MAME, put your game sets in ~/mame/roms and make your hall with\n  " +
           makeCommand(folder, "", {});
}

FirstHall makeFirstHall(const std::string& folder, const std::string& emulator, const std::string& hallTool,
                        ProgramRunner& runner, Progress& progress, const std::vector<std::string>& emulatorOptions) {
    FirstHall result;
    result.emulator = emulator;
    std::string error, settings;
    if (const std::unique_ptr<ProgramOutput> out = runner.start({emulator, "-showconfig"}, kTimeLimit, error)) {
        const std::string readError = readLines(*out, [&](const std::string& line) { settings += line + "\n"; });
        // finish comes after the output is read to its end. Its error goes before a read error,
        // which counts only when the program itself ended well.
        error = out->finish({0});
        if (error.empty()) error = readError;
    }
    // Asked before the error is looked at, so that a stop by the user is not reported as a failure
    // of the emulator. The same holds after the second run.
    if (runner.stopped()) {
        result.stopped = true;
        return result;
    }
    if (error.empty()) result.romPaths = romPathsOfSettings(settings, std::getenv("HOME"));
    // Two cases share this way out: the settings could not be had, or they name no folder that
    // exists. Past it, error is empty and there is at least one ROM folder.
    if (!error.empty() || result.romPaths.empty()) {
        result.missing = (error.empty() ? "No ROM folder: none of the emulator's ROM paths is there (" + emulator +
                                              " -showconfig names them)."
                                        : "The emulator did not tell its settings: " + error + ".") +
                         "\nPut your game sets in a folder and make your hall with\n  " + makeCommand(folder, emulator, {});
        return result;
    }

    // keldora-hall new stops each request to the emulator after its own time limit (120 s).
    std::vector<std::string> argv{hallTool, "new", folder, "--emulator", emulator, "--progress-lines"};
    // Each folder and option gets its own flag and is a separate argument; unlike in makeCommand,
    // nothing is quoted.
    for (const std::string& p : result.romPaths) argv.insert(argv.end(), {"--rompath", p});
    for (const std::string& o : emulatorOptions) argv.insert(argv.end(), {"--emulator-option", o});
    const std::unique_ptr<ProgramOutput> out = runner.start(argv, kMakingLimit, error);
    std::string why;
    if (out) {
        // Lines that parse as progress go to the display, and the others are kept in order as the
        // report.
        readLines(*out, [&](const std::string& line) {
            if (const std::optional<ProgressCount> count = readProgressLine(line))
                progress.show(count->step, count->done, count->found);
            else
                result.report += line + "\n";
        });
        progress.clear();
        error = out->finish({0});
        why = out->standardError();
        // The 14 is the length of "keldora-hall: ". Prefix and line ends come off because the
        // reason is set inside a sentence below and tested by noGamesFound.
        if (why.starts_with("keldora-hall: ")) why.erase(0, 14);
        while (!why.empty() && (why.back() == '\n' || why.back() == '\r')) why.pop_back();
    }
    if (runner.stopped()) {
        result.stopped = true;
        return result;
    }
    // Without out the program never started, and error holds the reason from start; otherwise it
    // holds the result of finish.
    result.made = out && error.empty();
    if (!out)
        result.missing = "No keldora-hall: " + error + ".\nBuild or install it beside keldora, then make your hall with\n  " +
                         makeCommand(folder, emulator, result.romPaths);
    else if (!result.made && noGamesFound(why))
        result.missing = "No games in these ROM folders: " + joined(result.romPaths) + ".\nkeldora-hall new said: " + why +
                         ".\nPut your game sets there, or name their folder, and make your hall with\n  " +
                         makeCommand(folder, emulator, result.romPaths);
    else if (!result.made)
        result.missing = "Your hall could not be made from these ROM folders: " + joined(result.romPaths) +
                         ".\nkeldora-hall new said: " + (why.empty() ? error : why) +
                         ".\nOnce that is mended, make your hall with\n  " + makeCommand(folder, emulator, result.romPaths);
    return result;
}

std::string missingGamesScript(const std::string& missing) {
    std::string script =
        "#!/bin/sh\n"
        "# Stands in for the emulator until the hall is made from one: keldora shows what this\n"
        "# prints, and the command in it replaces this hall with a hall of your games.\n"
        "printf '%s\\n' ";
    // The text is data to printf's %s, so a percent sign or backslash in it prints as it stands,
    // and shellQuoted makes it one shell word. Status 1 tells the caller that no game ran.
    script += shellQuoted(missing) + " >&2\nexit 1\n";
    return script;
}

}  // namespace hall_tool
