/*
 * Checks the doors of one hall against the file system and the map. checkDoors takes each door,
 * resolves its folder with doorTarget, asks hallProblem whether a hall stands there, and reads
 * that hall's own door list for a door back. What it finds goes into hall.problems and hall.doors,
 * so the same hall object carries both the messages and the places. withDoors comes before it:
 * hall.reach has to be worked out on a grid that already holds the doors.
 */
#include "hall_tool/door_check.h"

#include <sys/stat.h>

#include <filesystem>

#include "hall/file_identity.h"
#include "hall/hall_folder.h"
#include "hall/hall_geometry.h"
#include "hall/hall_layout.h"

namespace hall_tool {

namespace {

// Doors off the grid do occur in a list, so this comes before any use of a door's cell as an
// index.
bool onGrid(const Door& d) { return d.column >= 0 && d.column < HallState::kColumns && d.row >= 0 && d.row < HallState::kRows; }

// Whether the hall in `folder` has a door that leads to `back`.
bool leadsBack(const std::string& folder, const std::string& back) {
    // Folders are compared as files, not as text, so a door back may spell its path differently or
    // go through a link.
    const DoorList list = readDoorList(HallFolder{folder});
    for (const Door& d : list.doors)
        if (sameFile(doorTarget(folder, d), back)) return true;
    return false;
}

}  // namespace

HallState withDoors(const HallState& state, const std::vector<Door>& doors) {
    HallState out = state;
    placeDoors(doors, out.grid);
    return out;
}

std::string doorTarget(const std::string& folder, const Door& door) {
    const HallFolder there = HallFolder{folder}.behind(door);
    // Named the short way when that is the same folder: "hub/../a-b" reads "a-b", but not
    // when a link on the way leads elsewhere.
    const std::string shortName =
        (std::filesystem::path(folder.empty() ? "." : folder) / door.target).lexically_normal().string();
    return sameFile(shortName, there.path) ? shortName : there.path;
}

std::string hallProblem(const std::string& folder) {
    const HallFolder hall{folder};
    if (const std::string why = hall.entryProblem(); !why.empty()) return folder + ": " + why;
    struct stat st {};
    // stat follows links, so a link to a game list counts, while a directory of that name does
    // not.
    if (::stat(hall.gameListFile().c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return folder + ": no hall (it has no " + HallFolder::kGameListFile + ")";
    return {};
}

std::string doorName(const Door& door) { return "the door to \"" + door.target + "\""; }

void checkDoors(HallCheck& hall, const DoorList& list) {
    const std::string file = HallFolder::kDoorListName;
    if (!list.error.empty()) {
        // The reader names the file as seen from the working directory; the problem line names it anyway.
        const std::string path = HallFolder{hall.folder}.doorListFile();
        std::string message = list.error;
        if (message.starts_with(path + ":")) message = message.substr(path.size() + 1);
        if (!message.empty() && message[0] >= '0' && message[0] <= '9') message = "line " + message;
        while (!message.empty() && message[0] == ' ') message.erase(0, 1);
        hall.problems.push_back({file, -1, -1, message});
    }
    for (const Door& d : list.doors) {
        DoorPlace place{d, doorTarget(hall.folder, d), {}, false, true};
        place.targetProblem = hallProblem(place.targetFolder);
        // The order matters: onGrid keeps a door off the grid from indexing outside reach.faced.
        place.faceable = onGrid(d) && hall.reach.faced[std::size_t(d.column)][std::size_t(d.row)];
        const std::string name = doorName(d);
        if (!place.targetProblem.empty())
            hall.problems.push_back({file, d.row, d.column, name + " leads to no hall: " + place.targetProblem});
        if (!place.faceable)
            hall.problems.push_back({file, d.row, d.column, name + " can never be faced: the figure cannot reach a cell beside it from the start cell"});
        // A door that leads to no hall has its message already, so a way back is looked for only
        // behind the others.
        if (place.targetProblem.empty()) {
            place.wayBack = leadsBack(place.targetFolder, hall.folder.empty() ? "." : hall.folder);
            if (!place.wayBack)
                hall.problems.push_back({file, d.row, d.column, name + " has no way back: the hall there has no door to this one", true});
        }
        hall.doors.push_back(place);
    }
}

}  // namespace hall_tool
