#include "hall/reachable_halls.h"

#include <set>

#include "hall/door_list.h"
#include "hall/file_identity.h"

ReachedHalls reachHalls(const HallFolder& start) {
    ReachedHalls reached;
    std::vector<ReachedHall>& halls = reached.halls;
    std::set<FileIdentity> seen;
    halls.push_back({start, ""});
    if (const std::optional<FileIdentity> folder = identityOf(start.path, true)) seen.insert(*folder);
    for (std::size_t next = 0; next < halls.size(); ++next) {
        const HallFolder here = halls[next].folder;
        const DoorList doors = readDoorList(here);
        for (std::size_t d = 0; d < doors.doors.size(); ++d) {
            const Door& door = doors.doors[d];
            HallFolder there = here.behind(door);
            const std::optional<FileIdentity> folder = identityOf(there.path, true);
            if (!folder) {
                std::string where = here.doorListFile();
                if (d < doors.lines.size()) where += ":" + std::to_string(doors.lines[d]);
                reached.problems.push_back(where + ": the door leads to " + door.target +
                                           ", which cannot be entered: " + there.entryProblem());
                continue;
            }
            if (!seen.insert(*folder).second) continue;
            halls.push_back({std::move(there), door.label});
        }
    }
    return reached;
}

std::vector<HallFolder> reachableHalls(const HallFolder& start) {
    std::vector<HallFolder> folders;
    for (ReachedHall& hall : reachHalls(start).halls) folders.push_back(std::move(hall.folder));
    return folders;
}
