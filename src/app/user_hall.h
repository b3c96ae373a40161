// The user's own hall folder for a program started from the desktop's menu:
// $XDG_DATA_HOME/keldora/hall, copied from the installed example hall the first time. A
// folder that is there already is the user's and is never written to.
#pragma once

#include <filesystem>
#include <string>

// $XDG_DATA_HOME/keldora/hall; $HOME/.local/share stands for XDG_DATA_HOME when that is unset,
// empty or not an absolute path. Empty when neither gives a folder.
std::filesystem::path userHallFolder(const char* xdgDataHome, const char* home);

// What is installed with the program: `fromProgram` (a path relative to the folder the program
// is in) beside the running program: the example hall, keldora-hall.
std::filesystem::path besideProgram(const std::string& fromProgram);

struct Seeding {
    bool copied = false;  // the folder was made now, from the example
    std::string error;    // why the folder could not be made (nothing was left behind)
};

// Makes `folder` from `example` when there is nothing at `folder`; leaves it alone otherwise.
// The copy is made beside it under a temporary name and renamed into place, so an interrupted
// first start leaves no half-copied hall that would count as the user's. A non-empty
// `emulatorScript` takes the place of the example's emulator (mame32p.exe) in the copy.
Seeding seedHall(const std::filesystem::path& folder, const std::filesystem::path& example,
                 const std::string& emulatorScript = {});
