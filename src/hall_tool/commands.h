// The command line of keldora-hall: `check`, `preview` and `new`, each with --help.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "services/machine_list.h"
#include "hall_tool/preview.h"
#include "services/program_run.h"
#include "ui/text.h"

namespace hall_tool {

// What the commands need from the platform, made only when a command needs it.
struct Platform {
    std::function<std::unique_ptr<ui::TextRasterizer>()> text;  // fonts, for the preview
    std::function<std::unique_ptr<ProgramRunner>()> programs;   // the emulator, for `new`
    MachineListReader machineList;                              // its machine list, for `new`
    PngWriter png;                                              // the picture file, for the preview
};

// Runs the command the arguments name (without the program's own name) and returns the exit
// status. A usage error gives a line and the usage on standard error and status 2.
int runCommand(const std::vector<std::string>& args, const Platform& platform);

}  // namespace hall_tool
