// The seam to running another program (the emulator) and reading what it prints.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "hall/byte_source.h"

// A started program's standard output, read as it comes. read() gives 0 at the end of the
// output, and also when the time limit is up or the output cannot be read (failed() then
// tells why and the program has been stopped).
class ProgramOutput : public ByteSource {
public:
    // Waits for the program to end (stopping it if the time limit is up first) and returns
    // why its run failed, or "" when it exited with one of `goodStatuses`.
    virtual std::string finish(const std::vector<int>& goodStatuses) = 0;
    // What the program printed on its standard error (its first 1 MiB), complete once
    // finish() has returned.
    virtual std::string standardError() const = 0;
};

class ProgramRunner {
public:
    virtual ~ProgramRunner() = default;
    // Starts `argv[0]` (a path, or a name looked up in PATH) with `argv` as its arguments,
    // directly, without a shell; its standard input is empty. nullptr and `error` set when it
    // cannot be started. Several threads may start programs at once, each reading its own.
    virtual std::unique_ptr<ProgramOutput> start(const std::vector<std::string>& argv,
                                                 std::chrono::milliseconds timeLimit, std::string& error) = 0;
    // The signal (SIGINT, SIGTERM or SIGHUP) that asked keldora-hall to stop while this runner
    // was in use, or 0. From then on a running program is ended with its process group, its
    // output fails, and no program is started.
    virtual int stopSignal() const { return 0; }
    // Whether keldora-hall or keldora was asked to stop while this runner was in use: by a
    // signal (stopSignal), or by the user closing the window that shows the progress. A
    // running program is ended then, and no program is started.
    virtual bool stopped() const { return stopSignal() != 0; }
};

