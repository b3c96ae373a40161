// Runs a program directly (spawnProcess: no shell, looked up along PATH when its name has no
// '/', standard input from /dev/null, no other descriptor of ours passed on) with its standard
// output on a pipe, under a time limit: the emulator's answers to keldora-hall. While a runner exists, SIGINT, SIGTERM
// and SIGHUP are caught: a running program and its process group are ended (SIGTERM, then
// SIGKILL for what is left after a moment), and the caller sees the request in stopSignal().
#pragma once

#include <signal.h>

#include "hall_tool/program_run.h"

namespace platform {

class PosixProgramRunner : public hall_tool::ProgramRunner {
public:
    PosixProgramRunner();
    ~PosixProgramRunner() override;  // gives the signals back their former handling
    PosixProgramRunner(const PosixProgramRunner&) = delete;
    PosixProgramRunner& operator=(const PosixProgramRunner&) = delete;

    int stopSignal() const override;
    std::unique_ptr<hall_tool::ProgramOutput> start(const std::vector<std::string>& argv,
                                                    std::chrono::milliseconds timeLimit,
                                                    std::string& error) override;

private:
    struct sigaction before_[3];
};

}  // namespace platform
