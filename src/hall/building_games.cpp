/*
 * Gathers the games of the connected halls into one flat list. readBuildingGames goes through the
 * halls reachHalls found, reads each, and lets addHallGames append its games; a hall that fails to
 * read becomes a problem line and the walk goes on.
 */
#include "hall/building_games.h"

#include <filesystem>
#include <set>

#include "hall/hall_reading.h"
#include "hall/reachable_halls.h"

std::string hallFolderName(const HallFolder& folder) {
    std::error_code ec;
    const std::filesystem::path real = std::filesystem::canonical(folder.path.empty() ? "." : folder.path, ec);
    const std::filesystem::path shown = ec ? std::filesystem::path(folder.path) : real;
    return shown.filename().string();
}

void addHallGames(std::vector<BuildingGame>& games, const HallState& laidOut, const HallFolder& folder,
                  const std::string& label) {
    std::set<int> standing;  // the machines on the map
    // Map codes from kFirstMachine up are machines counted from 1: kFirstMachine itself is machine
    // 1, kFirstMachine + 4 is machine 5.
    for (const auto& column : laidOut.grid)
        for (const std::int16_t code : column)
            if (code >= cell::kFirstMachine) standing.insert(code - (cell::kFirstMachine - 1));
    std::set<std::string> listed;
    for (int machine = 1; machine < HallState::kGames; ++machine) {
        const GameEntry& game = laidOut.games[std::size_t(machine)];
        // The insert comes last, so a game whose machine is not on the map does not use up its
        // short name for a later machine.
        if (!game.isGame() || !standing.count(machine) || !listed.insert(game.shortName).second) continue;
        games.push_back({game.title, game.shortName, label, folder, machine});
    }
}

BuildingGames readBuildingGames(const HallFolder& start) {
    BuildingGames building;
    ReachedHalls reached = reachHalls(start);
    building.problems = std::move(reached.problems);
    for (const ReachedHall& hall : reached.halls) {
        const HallReading reading = readHall(hall.folder);
        if (!reading.error.empty()) {
            building.problems.push_back("the hall in " + hall.folder.path + " is left out of the directory: " +
                                        reading.error);
            continue;
        }
        addHallGames(building.games, reading.laidOut, hall.folder,
                     hall.label.empty() ? hallFolderName(hall.folder) : hall.label);
    }
    return building;
}
