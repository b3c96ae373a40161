// The command line: GNU-style options read into what the program should do. No effect of its
// own (no folder is entered, no file opened), so every case runs without a window.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ui/quarter_turn.h"

struct CommandLine {
    enum class Action { Run, Help, Version, Error };
    Action action = Action::Run;
    // Action::Error: one line saying what is wrong (without the program's name).
    std::string error;

    std::string hallFolder;  // -C / --hall; empty: the working directory
    bool userHall = false;   // --user-hall: the user's own hall folder, seeded the first time
    int scale = 1;           // --scale: the window is this many times the frame's size
    bool fullScreen = false; // --fullscreen
    bool integer = false;    // --integer: full screen magnifies by whole factors only
    std::string traceFile;   // --trace; empty: KELDORA_TRACE decides
    // --attract: attract mode after this many seconds without input (0: never); unset when
    // not given.
    std::optional<int> attractSeconds;
    std::string settingsFile;  // --config; empty: the default settings file, if there is one
    // --rotate: the picture turned clockwise by 0, 90, 180 or 270 degrees; unset when not given.
    std::optional<ui::QuarterTurns> rotate;
};

// The largest --scale accepted.
constexpr int kMaxScale = 8;
// The longest --attract accepted: a day.
constexpr int kMaxAttractSeconds = 86400;

// Reads the arguments after the program's name. Options may come in any order; a later one
// of the same kind wins; long options may be shortened to any unambiguous beginning and take
// their value as "--opt=VALUE" or as the next argument, short ones as "-CDIR" or "-C DIR".
// "--" ends the options. The first fault ends the reading; otherwise --help wins over
// --version, and both over running.
CommandLine readCommandLine(const std::vector<std::string>& args);

// The usage text for --help (standard output) and after a fault (standard error).
std::string usageText();
// The --version text.
std::string versionLine();
