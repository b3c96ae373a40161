#include "hall/reachable_halls.h"

#include <set>

#include "hall/door_list.h"
#include "hall/file_identity.h"

std::vector<HallFolder> reachableHalls(const HallFolder& start) {
    std::vector<HallFolder> halls;
    std::set<FileIdentity> seen;
    const auto firstVisit = [&seen](const HallFolder& hall) {
        const std::optional<FileIdentity> folder = identityOf(hall.path, true);
        return folder && seen.insert(*folder).second;
    };
    halls.push_back(start);
    firstVisit(start);
    for (std::size_t next = 0; next < halls.size(); ++next) {
        const HallFolder here = halls[next];
        for (const Door& door : readDoorList(here).doors) {
            HallFolder there = here.behind(door);
            if (firstVisit(there)) halls.push_back(std::move(there));
        }
    }
    return halls;
}
