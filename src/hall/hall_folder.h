// The hall folder: where a hall's map, game list, doors and emulator are, and the names of those
// files, written here alone. Nothing reads them from the working directory unless the folder
// says so.
#pragma once

#include <string>
#include <vector>

#include "hall/door.h"

struct HallFolder {
    static constexpr const char* kMapFile = "KELDORA.MAP";
    static constexpr const char* kGameListFile = "KELDORA.dat";
    static constexpr const char* kEmulatorFile = "mame32p.exe";
    // The doors to other halls; a hall may have none and then has no such file.
    static constexpr const char* kDoorListName = "KELDORA.DOR";

    // The folder as given (relative to the working directory, or absolute); "" or "." is the
    // working directory itself.
    std::string path;

    // `name` in the folder as seen from the working directory: the bare name when the folder
    // is the working directory, so that messages read as they always have there.
    std::string file(const std::string& name) const;
    std::string mapFile() const { return file(kMapFile); }
    std::string gameListFile() const { return file(kGameListFile); }
    std::string doorListFile() const { return file(kDoorListName); }
    // The emulator as it is started, with the folder as its working directory.
    static std::string emulatorCommand() { return std::string("./") + kEmulatorFile; }
    // The directory a program started in the folder runs in; "" for the working directory.
    std::string directory() const { return path == "." ? std::string() : path; }
    // Why the folder could not be a program's working directory (it is missing, is no folder,
    // or may not be searched), as the system words it; "" when it could.
    std::string entryProblem() const;
    // Whether both name one folder (by its identity, whatever the path), and it is there.
    bool isSameFolderAs(const HallFolder& other) const;
    // The hall folder `door` of this hall leads to, as the system finds it (links followed, ".."
    // taken where the link leads): by its own canonical name when it is there, so that going
    // back and forth through doors never makes a name longer; else as joined to this path.
    HallFolder behind(const Door& door) const;
    // The files the program reads or runs, as seen from the working directory.
    std::vector<std::string> files() const;
};
