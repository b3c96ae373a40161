// Runs a program directly (posix_spawn, no shell) with its standard output on a pipe, under
// a time limit: the emulator's answers to keldora-hall.
#pragma once

#include "hall_tool/program_run.h"

namespace platform {

class PosixProgramRunner : public hall_tool::ProgramRunner {
public:
    std::unique_ptr<hall_tool::ProgramOutput> start(const std::vector<std::string>& argv,
                                                    std::chrono::milliseconds timeLimit,
                                                    std::string& error) override;
};

}  // namespace platform
