// `keldora-hall new`: a hall folder made from what the emulator finds.
#pragma once

#include <chrono>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "hall_tool/building_plan.h"
#include "services/machine_list.h"
#include "services/program_run.h"
#include "hall_tool/progress_line.h"

namespace hall_tool {

struct NewHallOptions {
    std::string folder;
    std::string emulator;
    std::vector<std::string> romPaths;
    bool gamesGiven = false;
    std::vector<std::string> games;  // --games, in their order
    std::vector<std::string> emulatorOptions;
    bool clones = false;
    bool force = false;
    GroupBy groupBy = GroupBy::Title;  // how the halls of a building share out more than 30 games
    std::chrono::milliseconds timeLimit{std::chrono::seconds(120)};
    // Of the sets found in the ROM paths, only these are looked at (an update's new sets).
    std::optional<std::set<std::string>> onlySets;
    // Given, the sets are found and verified and nothing is written: the games that would go in
    // are put here, and the report tells what was left out.
    std::vector<MachineInfo>* findOnly = nullptr;
};

struct NewHallResult {
    std::string error;   // non-empty: no hall was made
    std::string report;  // what was found, taken and left out
};

// Where a program is: a path made absolute, or a name looked up in PATH now (so that the
// launcher does not depend on the PATH keldora runs with). `error` says why there is none.
std::string resolveProgram(const std::string& program, std::string& error);

// Asks the emulator through `runner`, reads its machine list with `readMachineList` and writes
// the hall; `progress` is told how far each request has come (nothing is shown without it).
NewHallResult makeHall(const NewHallOptions& options, ProgramRunner& runner, const MachineListReader& readMachineList,
                       Progress& progress);
NewHallResult makeHall(const NewHallOptions& options, ProgramRunner& runner, const MachineListReader& readMachineList);

}  // namespace hall_tool
