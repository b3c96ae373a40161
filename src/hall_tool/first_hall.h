// keldora's first start with the user's own hall: the hall made from the emulator found on the
// system, with the emulator's own ROM paths, as `keldora-hall new` makes it; or, when that
// cannot be, what the user is told to do instead.
#pragma once

#include <string>
#include <vector>

#include "services/program_run.h"
#include "hall_tool/progress_line.h"

namespace hall_tool {

struct FoundEmulator {
    std::string path;  // "" when there is none
    std::string why;   // then: why there is none
};

// The emulator to make the hall from: `fromEnvironment` (KELDORA_EMULATOR) when set, else
// mame in PATH, else /usr/games/mame when it is there.
FoundEmulator findEmulator(const char* fromEnvironment);

// The ROM paths of the emulator's settings as its -showconfig prints them ("rompath" and its
// value, paths separated by ';'), "$HOME" standing for `home`; nothing else in them is
// expanded. Relative paths are taken from the working directory; only folders that are there
// are kept, each once.
std::vector<std::string> romPathsOfSettings(const std::string& settings, const char* home);

struct FirstHall {
    bool made = false;     // the hall folder was made from the emulator
    bool stopped = false;  // a signal or the window's closing stopped the run: nothing was made
    std::string emulator;  // the emulator found, or ""
    std::vector<std::string> romPaths;
    std::string missing;   // why not: what is missing, and the command that makes the hall
    std::string report;    // keldora-hall new's report, when it ran
};

// What a user with no emulator (`why`) is told, with the command that makes the hall `folder`.
std::string noEmulatorMessage(const std::string& folder, const std::string& why);

// Makes the hall folder `folder` (which is not there yet) from `emulator`: asks the emulator
// for its ROM paths and runs `keldora-hall new` (the program `hallTool`) with them, its
// progress handed on to `progress`, and `emulatorOptions` for its --emulator-option (the
// hall's launcher passes them to the emulator on every game). keldora itself then needs no
// XML reader.
FirstHall makeFirstHall(const std::string& folder, const std::string& emulator, const std::string& hallTool,
                        ProgramRunner& runner, Progress& progress, const std::vector<std::string>& emulatorOptions = {});

// The example hall's emulator for a user with no hall of games: a script that says on its
// standard error what is missing and exits with status 1, so keldora shows it.
std::string missingGamesScript(const std::string& missing);

}  // namespace hall_tool
