/*
 * Follows doors breadth first from one folder, checks the halls it comes to with checkHall, and
 * collects for each game the halls that hold it. Folders are told apart by file identity, which is
 * what ends the walk when doors lead in a circle.
 */
#include "hall_tool/building_check.h"

#include <algorithm>
#include <deque>
#include <map>
#include <set>

#include "hall/file_identity.h"

namespace hall_tool {

bool BuildingCheck::sound() const {
    return gamesInTwoHalls.empty() && std::all_of(halls.begin(), halls.end(), [](const HallCheck& h) { return h.sound(); });
}

BuildingCheck checkBuilding(const std::string& folder) {
    BuildingCheck building;
    std::set<FileIdentity> seen;
    // A folder is known by its identity, so that two ways to it are one hall.
    auto firstVisit = [&](const std::string& path) {
        const std::optional<FileIdentity> folder = identityOf(path);
        if (!folder) return true;  // checked to say why it cannot be read
        return seen.insert(*folder).second;
    };
    std::deque<std::string> todo{folder};
    // Counts the start as visited, so that a door back to it does not queue it again.
    firstVisit(folder);
    std::map<std::string, std::size_t> gameAt;  // short name: its entry in gamesInTwoHalls
    std::vector<GameInHalls> games;
    while (!todo.empty()) {
        building.halls.push_back(checkHall(todo.front()));
        todo.pop_front();
        const HallCheck& hall = building.halls.back();
        for (int n = 1; n <= hall.gamesStored(); ++n) {
            const GameEntry& e = hall.state.games[std::size_t(n)];
            if (!e.isGame()) continue;
            // The map keeps an index, which stays right when `games` grows and moves its entries.
            const auto [at, added] = gameAt.try_emplace(e.shortName, games.size());
            if (added) games.push_back({e.shortName, {}});
            std::vector<std::string>& folders = games[at->second].folders;
            // A hall's entries are handled in one go, so comparing with the last folder is enough
            // to list a hall once for a game it holds twice.
            if (folders.empty() || folders.back() != hall.folder) folders.push_back(hall.folder);
        }
        for (const DoorPlace& d : hall.doors)
            if (d.targetProblem.empty() && firstVisit(d.targetFolder)) todo.push_back(d.targetFolder);
    }
    for (GameInHalls& g : games)
        if (g.folders.size() > 1) building.gamesInTwoHalls.push_back(std::move(g));
    return building;
}

}  // namespace hall_tool
