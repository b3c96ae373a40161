#include "hall/reachable_halls.h"

#include <sys/stat.h>

#include <filesystem>
#include <set>
#include <utility>

#include "hall/door_list.h"

std::vector<HallFolder> reachableHalls(const HallFolder& start) {
    std::vector<HallFolder> halls;
    std::set<std::pair<dev_t, ino_t>> seen;
    const auto firstVisit = [&seen](const HallFolder& hall) {
        struct stat st {};
        if (::stat(hall.path.empty() ? "." : hall.path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
        return seen.insert({st.st_dev, st.st_ino}).second;
    };
    halls.push_back(start);
    firstVisit(start);
    for (std::size_t next = 0; next < halls.size(); ++next) {
        const HallFolder here = halls[next];
        for (const Door& door : readDoorList(here).doors) {
            HallFolder there{here.file(door.target)};
            std::error_code ec;
            if (std::filesystem::path real = std::filesystem::canonical(there.path, ec); !ec) there.path = real.string();
            if (firstVisit(there)) halls.push_back(std::move(there));
        }
    }
    return halls;
}
