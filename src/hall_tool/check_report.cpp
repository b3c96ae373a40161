#include "hall_tool/check_report.h"

#include <nlohmann/json.hpp>

#include "hall_tool/hall_grid.h"

namespace hall_tool {

namespace {

bool hasGame(const GameEntry& e) { return e.title != GameEntry{}.title; }

std::string problemLine(const Problem& p) {
    std::string out = p.file;
    if (p.row >= 0) out += ", row " + std::to_string(p.row) + ", column " + std::to_string(p.column);
    return out + ": " + p.message;
}

}  // namespace

int checkStatus(const HallCheck& hall) {
    if (!hall.unreadable.empty()) return 2;
    return hall.sound() ? 0 : 1;
}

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
            if (m.number >= HallState::kGames) {
                out += "beyond the game list\n";
                continue;
            }
            const GameEntry& e = hall.state.games[std::size_t(m.number)];
            out += hasGame(e) ? e.shortName + "  " + e.title + "\n" : "no game\n";
        }
        std::string orphans;
        for (int n = int(hall.machines.size()) + 1; n <= hall.gamesStored(); ++n) {
            const GameEntry& e = hall.state.games[std::size_t(n)];
            orphans += "  " + std::to_string(n) + "  " + e.shortName + "  " + e.title + "\n";
        }
        if (!orphans.empty()) out += "Games with no machine:\n" + orphans;
        out += "\n";
    }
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

std::string checkJson(const HallCheck& hall) {
    using nlohmann::json;
    json j;
    j["folder"] = hall.folder;
    j["status"] = checkStatus(hall) == 0 ? "sound" : checkStatus(hall) == 1 ? "problems" : "unreadable";
    if (!hall.unreadable.empty()) {
        j["error"] = hall.unreadable;
        return j.dump(2) + "\n";
    }
    j["grid"] = hallGridRows(hall);
    json machines = json::array();
    for (const MachinePlace& m : hall.machines) {
        json entry{{"number", m.number}, {"row", m.row}, {"column", m.column}};
        const bool inList = m.number < HallState::kGames;
        entry["faceable"] = inList && hall.reach.faceable[std::size_t(m.number)];
        if (inList && hasGame(hall.state.games[std::size_t(m.number)])) {
            const GameEntry& e = hall.state.games[std::size_t(m.number)];
            entry["game"] = {{"shortName", e.shortName}, {"title", e.title}};
        } else {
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
    j["gamesInList"] = hall.listFacts.pairs;
    j["titleBoardFaceable"] = hall.reach.titleBoardFaceable;
    json problems = json::array();
    for (const Problem& p : hall.problems) {
        json e{{"file", p.file}, {"message", p.message}, {"note", p.note}};
        if (p.row >= 0) {
            e["row"] = p.row;
            e["column"] = p.column;
        }
        problems.push_back(e);
    }
    j["problems"] = problems;
    // Titles are UTF-8 already; bytes that were no character are U+FFFD by now.
    return j.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

}  // namespace hall_tool
