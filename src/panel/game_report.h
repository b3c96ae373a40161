// What the player and the launch log are told of a game once it has ended.
#pragma once

#include <string>

#include "panel/launcher.h"

// The error window's text for a game that failed: one that exited with a status other than
// 0, or that a signal the front end did not send ended; its last lines of standard error
// follow. Empty for a game that ended well, one the front end ended, one ended by SIGINT (the
// player's Ctrl-C at the terminal) and one that never started (its start failure is reported
// where it happens).
std::string gameFailureMessage(const LaunchResult& result);

// How the game ended, in a few words: "exit status 2", "ended by signal 11 (SIGSEGV)",
// "not started: No such file or directory"…
std::string gameEnding(const LaunchResult& result);

// When and where a launch ran; times as the platform writes them.
struct LaunchTimes {
    std::string folder;
    std::string start;
    std::string end;
};

// The launch log: one "name: value" line each for the command (the file and its arguments,
// quoted where a shell would need it), the folder, the start and end time and the status,
// then the standard-error tail after a line "standard error (last lines):".
std::string launchLogText(const LaunchRequest& request, const LaunchResult& result, const LaunchTimes& times);
