// The seam to the platform's process start: start a program with an argument list in a
// directory, and wait until it has ended.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// What to start. The argument list is split from the parameter text on this side, so the
// platform receives it ready and the trace can show both.
struct LaunchRequest {
    std::string file;               // the program file, also its argv[0]; no PATH search
    std::string params;             // the parameter text, as the game list gives it
    std::vector<std::string> args;  // the arguments split from it (argv[1] on)
    std::string directory;          // where it runs; "" = the current working directory
};

// A request for `file` with `params` split into its argument list by splitParameterText.
LaunchRequest launchRequest(std::string file, std::string params, std::string directory = "");

struct LaunchResult {
    bool started = false;                // whether a process was started
    std::optional<int> exitStatus;       // its exit status; empty when killed or not started
    std::optional<int> signal;           // the signal that ended it, if one did
    std::string error;                   // why it could not be started; empty when it was
    bool endedByProgram = false;         // the front end ended it (asked to end, or its leftovers)
    bool endedByHold = false;            // ... because the player held the buttons that leave a game
    std::string errorOutput;             // the end of its standard error (ErrorOutputTail::text)
    std::size_t errorBytesDropped = 0;   // bytes of it the front end's own standard error did not take
};

class Launcher {
public:
    virtual ~Launcher() = default;
    // Starts the request's program and returns when the process has ended, or at once when
    // none could be started.
    virtual LaunchResult launch(const LaunchRequest& request) = 0;
};
