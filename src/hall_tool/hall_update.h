// `keldora-hall update`: a hall or building `new` made, brought up to date with its ROM paths.
// The sets that came are verified and take free places (or a new hall behind a door when there
// is none), the sets gone are taken away, and every other game stays on its cell. A hall whose
// files the player changed by hand is never rewritten.
#pragma once

#include <chrono>
#include <string>

#include "hall_tool/progress_line.h"
#include "services/machine_list.h"
#include "services/program_run.h"

namespace hall_tool {

struct UpdateOptions {
    std::string folder;
    bool dryRun = false;  // report what would change, write nothing
    std::chrono::milliseconds timeLimit{std::chrono::seconds(120)};
};

struct UpdateResult {
    std::string error;   // non-empty: nothing was changed
    std::string report;  // what changed in the ROM paths and in the halls
    bool written = false;
};

UpdateResult updateHall(const UpdateOptions& options, ProgramRunner& runner, const MachineListReader& readMachineList,
                        Progress& progress);

}  // namespace hall_tool
