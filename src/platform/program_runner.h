// Runs a program directly (spawnProcess: no shell, looked up along PATH when its name has no
// '/', standard input from /dev/null, no other descriptor of ours passed on) with its standard
// output on a pipe, under a time limit: the emulator's answers to keldora-hall. While a runner exists, SIGINT, SIGTERM
// and SIGHUP are caught: a running program and its process group are ended (SIGTERM, then
// SIGKILL for what is left after a moment), and the caller sees the request in stopSignal().
// A watch (the window of the first start) may ask for the same stop. A program's output ends
// when the program has exited, whatever its leftover children still hold open; they are ended
// with its group. A program started here gets SIGTERM should this process die (even by
// SIGKILL), so nothing it started outlives it.
#pragma once

#include <signal.h>

#include <functional>

#include "services/program_run.h"

namespace platform {

class PosixProgramRunner : public ProgramRunner {
public:
    PosixProgramRunner();
    ~PosixProgramRunner() override;  // gives the signals back their former handling
    PosixProgramRunner(const PosixProgramRunner&) = delete;
    PosixProgramRunner& operator=(const PosixProgramRunner&) = delete;

    int stopSignal() const override;
    bool stopped() const override;  // by a signal, or by the watch
    // While a program runs, `fd` is polled too; when it is readable, `stopAsked` is called
    // (it may service the window) and, when it says so, the program is stopped as on a signal.
    void watch(int fd, std::function<bool()> stopAsked);
    // Asks for the stop as the watch does (the program running is ended at its next wait).
    void askToStop() { watch_.stopped = true; }

    struct Watch {
        int fd = -1;
        std::function<bool()> stopAsked;
        bool stopped = false;
    };
    std::unique_ptr<ProgramOutput> start(const std::vector<std::string>& argv,
                                                    std::chrono::milliseconds timeLimit,
                                                    std::string& error) override;

private:
    struct sigaction before_[3];
    Watch watch_;
};

}  // namespace platform
