/*
 * Turns the results of checkHall and checkBuilding into plain text, JSON and exit statuses,
 * without changing them. The reports on a building are put together from those on single halls:
 * checkAllText strings the outputs of checkText together, and checkAllJson nests the objects that
 * checkJson would print alone. The JSON takes its status words from checkStatus and
 * checkAllStatus, which also give the commands their exit status, so the two agree.
 */
#include "hall_tool/check_report.h"

#include <nlohmann/json.hpp>

#include "hall_tool/hall_grid.h"

namespace hall_tool {

namespace {

// An entry counts as a game when its title differs from that of a newly made GameEntry; the short
// name plays no part.
bool hasGame(const GameEntry& e) { return e.title != GameEntry{}.title; }

// A negative row marks a problem with no place in the grid, and then the column is left out too.
std::string problemLine(const Problem& p) {
    std::string out = p.file;
    if (p.row >= 0) out += ", row " + std::to_string(p.row) + ", column " + std::to_string(p.column);
    return out + ": " + p.message;
}

}  // namespace

int checkStatus(const HallCheck& hall) {
    // Tested first, because an unreadable hall gives 2 whatever sound() says of it.
    if (!hall.unreadable.empty()) return 2;
    return hall.sound() ? 0 : 1;
}

// With `problemsOnly`, a hall without problems or notes gives an empty string; checkAllText counts
// on that to leave the hall out.
std::string checkText(const HallCheck& hall, bool problemsOnly) {
    if (!hall.unreadable.empty()) return "cannot be read: " + hall.unreadable + "\n";
    std::string out;
    if (!problemsOnly) {
        out += hallGridText(hall) + "\n";
        out += "Machines and their games:\n";
        if (hall.machines.empty()) out += "  (no machine)\n";
        for (const MachinePlace& m : hall.machines) {
            char head[64];
            std::snprintf(head, sizeof head, "  %3d  row %d, column %2d  ", m.number, m.row, m.column);
            out += head;
            // A machine's number can lie past the last entry of the list. It would index beyond
            // the games, so it is answered before the lookup.
            if (m.number >= HallState::kGames) {
                out += "beyond the game list\n";
                continue;
            }
            const GameEntry& e = hall.state.games[std::size_t(m.number)];
            out += hasGame(e) ? e.shortName + "  " + e.title + "\n" : "no game\n";
        }
        std::string orphans;
        // Games belong to machines by number, so those past the machine count have none: with 5
        // machines and 7 games stored, entries 6 and 7 are listed.
        for (int n = int(hall.machines.size()) + 1; n <= hall.gamesStored(); ++n) {
            const GameEntry& e = hall.state.games[std::size_t(n)];
            orphans += "  " + std::to_string(n) + "  " + e.shortName + "  " + e.title + "\n";
        }
        if (!orphans.empty()) out += "Games with no machine:\n" + orphans;
        if (!hall.doors.empty()) out += "Doors to other halls:\n";
        for (const DoorPlace& d : hall.doors) {
            char head[64];
            // Seven blanks take the place of a machine line's number, so that the places of doors
            // and machines line up.
            std::snprintf(head, sizeof head, "       row %d, column %2d  ", d.door.row, d.door.column);
            out += head + d.door.target + (d.door.label.empty() ? "" : "  \"" + d.door.label + "\"") + "\n";
        }
        out += "\n";
    }
    // Notes come after the problems and are not counted, so a hall with notes alone still ends
    // with "The hall is sound."
    int problems = 0;
    for (const Problem& p : hall.problems)
        if (!p.note) {
            out += problemLine(p) + "\n";
            ++problems;
        }
    for (const Problem& p : hall.problems)
        if (p.note) out += "note: " + problemLine(p) + "\n";
    if (!problemsOnly)
        out += problems == 0 ? "The hall is sound.\n"
                             : std::to_string(problems) + (problems == 1 ? " problem.\n" : " problems.\n");
    return out;
}

namespace {

nlohmann::json checkValue(const HallCheck& hall) {
    using nlohmann::json;
    json j;
    j["folder"] = hall.folder;
    j["status"] = checkStatus(hall) == 0 ? "sound" : checkStatus(hall) == 1 ? "problems" : "unreadable";
    // An unreadable hall has the keys folder, status and error alone; a script must look at the
    // status before it reads the grid or the machines.
    if (!hall.unreadable.empty()) {
        j["error"] = hall.unreadable;
        return j;
    }
    j["grid"] = hallGridRows(hall);
    json machines = json::array();
    for (const MachinePlace& m : hall.machines) {
        json entry{{"number", m.number}, {"row", m.row}, {"column", m.column}};
        // Guards both lookups by number below: a machine beyond the list is written as not
        // faceable and without a game.
        const bool inList = m.number < HallState::kGames;
        entry["faceable"] = inList && hall.reach.faceable[std::size_t(m.number)];
        if (inList && hasGame(hall.state.games[std::size_t(m.number)])) {
            const GameEntry& e = hall.state.games[std::size_t(m.number)];
            entry["game"] = {{"shortName", e.shortName}, {"title", e.title}};
        } else {
            // A null keeps the key in place, so that a script finds "game" in every machine.
            entry["game"] = nullptr;
        }
        machines.push_back(entry);
    }
    j["machines"] = machines;
    json orphans = json::array();
    for (int n = int(hall.machines.size()) + 1; n <= hall.gamesStored(); ++n) {
        const GameEntry& e = hall.state.games[std::size_t(n)];
        orphans.push_back({{"number", n}, {"shortName", e.shortName}, {"title", e.title}});
    }
    j["gamesWithoutMachine"] = orphans;
    json doors = json::array();
    for (const DoorPlace& d : hall.doors)
        doors.push_back({{"column", d.door.column},
                         {"row", d.door.row},
                         {"target", d.door.target},
                         {"label", d.door.label},
                         {"faceable", d.faceable},
                         {"leadsToHall", d.targetProblem.empty()},
                         {"wayBack", d.wayBack}});
    j["doors"] = doors;
    j["gamesInList"] = hall.listFacts.pairs;
    j["titleBoardFaceable"] = hall.reach.titleBoardFaceable;
    json problems = json::array();
    for (const Problem& p : hall.problems) {
        json e{{"file", p.file}, {"message", p.message}, {"note", p.note}};
        // A problem without a place has no row and column keys at all, rather than negative
        // numbers.
        if (p.row >= 0) {
            e["row"] = p.row;
            e["column"] = p.column;
        }
        problems.push_back(e);
    }
    j["problems"] = problems;
    return j;
}

// Titles are UTF-8 already; bytes that were no character are U+FFFD by now.
std::string dumped(const nlohmann::json& j) { return j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n"; }

std::string gameInHallsLine(const GameInHalls& g) {
    std::string out = "game " + g.shortName + " is in " + std::to_string(g.folders.size()) + " halls:";
    for (std::size_t i = 0; i < g.folders.size(); ++i) out += (i == 0 ? " " : ", ") + g.folders[i];
    return out;
}

}  // namespace

std::string checkJson(const HallCheck& hall) { return dumped(checkValue(hall)); }

int checkAllStatus(const BuildingCheck& building) {
    // Only the hall the user named can make the whole check unreadable; for halls found behind
    // doors the result is left to sound().
    if (!building.halls.empty() && checkStatus(building.halls.front()) == 2) return 2;
    return building.sound() ? 0 : 1;
}

std::string checkAllText(const BuildingCheck& building, bool problemsOnly) {
    std::string out;
    std::size_t unsound = 0;
    for (const HallCheck& hall : building.halls) {
        const std::string report = checkText(hall, problemsOnly);
        unsound += hall.sound() ? 0 : 1;
        if (problemsOnly && report.empty()) continue;
        out += "== " + hall.folder + "\n" + report + (problemsOnly ? "" : "\n");
    }
    // Printed under `problemsOnly` as well, since a game in two halls is a problem that no single
    // hall's report shows.
    if (!building.gamesInTwoHalls.empty()) {
        out += "Games in more than one hall:\n";
        for (const GameInHalls& g : building.gamesInTwoHalls) out += gameInHallsLine(g) + "\n";
    }
    // Both counts are given because either can be 0 in an unsound building: a game in two halls is
    // enough, even when each hall is sound by itself.
    if (!problemsOnly)
        out += std::to_string(building.halls.size()) + " hall(s) reached through doors; " +
               (building.sound() ? std::string("all sound.\n")
                                 : std::to_string(unsound) + " with problems, " + std::to_string(building.gamesInTwoHalls.size()) +
                                       " game(s) in more than one hall.\n");
    return out;
}

std::string checkAllJson(const BuildingCheck& building) {
    using nlohmann::json;
    json j;
    const int status = checkAllStatus(building);
    j["status"] = status == 0 ? "sound" : status == 1 ? "problems" : "unreadable";
    json halls = json::array();
    // Nests the values, not checkJson's text, so that the whole is written out once and the
    // replacing of bad bytes in dumped covers all of it.
    for (const HallCheck& hall : building.halls) halls.push_back(checkValue(hall));
    j["halls"] = halls;
    json twice = json::array();
    for (const GameInHalls& g : building.gamesInTwoHalls)
        twice.push_back({{"shortName", g.shortName}, {"halls", g.folders}, {"message", gameInHallsLine(g)}});
    j["gamesInMoreThanOneHall"] = twice;
    return dumped(j);
}

}  // namespace hall_tool
