// Writing a made hall, or a building of halls, into its folder: all of it or nothing.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace hall_tool {

// A file of a made hall, by its path in the hall folder ("KELDORA.MAP", "a-c/KELDORA.MAP").
struct MadeFile {
    std::string path;
    std::string bytes;
    bool executable = false;
};

// The first of the hall's own files (map, game list, doors, emulator, record) that `folder` holds
// already, as a path, or "".
std::string existingHallFile(const std::string& folder);

// What the game list and the launcher keldora-hall writes say near their start: a folder whose
// game list or launcher says it is a hall keldora-hall made.
inline constexpr std::string_view kMadeMark = "written by keldora-hall";

// Writes `files` into a temporary folder and moves them in at the end, unless `stopped` says
// the run was asked to stop by then: the hall folder gets all of them or none. A new hall folder
// is the temporary folder renamed, made beside it; into an existing one the files and the
// folders of other halls move from a temporary folder inside it, so that only the hall folder
// itself needs to be writable (a home folder, whose parent is not). Without `force` nothing that
// is there is replaced. With it, the hall's own files are (map, game list, doors, launcher, record; a
// hall file the new hall has no use for goes), and in the same way those of a sub-folder that
// is a hall keldora-hall made: the player's own files in these folders stay where they are. A
// sub-folder that is not such a hall, or a file, in the place of a new hall's folder is refused
// by name, with nothing changed. Temporary folders a killed run left here are removed first.
// Returns why it could not be done, or "".
std::string writeHallFolder(const std::string& folder, bool force, const std::vector<MadeFile>& files,
                            const std::function<bool()>& stopped);

}  // namespace hall_tool
