#include "app/replay.h"

#include <algorithm>
#include <deque>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/hall_app.h"
#include "app/panel_texts.h"
#include "hall/hall_geometry.h"

namespace replay {
namespace {

using json = nlohmann::ordered_json;

// The recorded trace is wrong or cut off: no state was compared.
struct Unreadable {
    std::string problem;
};

// Fields that carry the time or the build rather than the hall's state.
bool compared(const std::string& field, bool start) {
    if (field == "ev" || field == "ms" || field == "clock_us") return false;
    return !start || (field != "caption" && field != "verstr");
}

std::int32_t integer(const json& record, const char* field) {
    const auto it = record.find(field);
    if (it == record.end() || !it->is_number_integer())
        throw Unreadable{std::string("the ") + record.value("ev", "") + " record has no whole number \"" + field + "\""};
    return it->get<std::int32_t>();
}

// Answers every poll with the recorded one, and start-up with what the recorded start found.
// Without a joystick (-1, or -2: one whose range could not be read) there are no thresholds,
// so a start record that gives some differs from the replayed one.
class RecordedPolls : public PollSource {
public:
    explicit RecordedPolls(const json& start) : setUp_{integer(start, "joyid")} {
        const std::int32_t xLow = integer(start, "joyxlo"), xHigh = integer(start, "joyxhi");
        const std::int32_t yLow = integer(start, "joyylo"), yHigh = integer(start, "joyyhi");
        if (setUp_.joystickId >= 0) setUp_ = {setUp_.joystickId, xLow, xHigh, yLow, yHigh};
    }

    void answer(const Poll& poll) { poll_ = poll; }

    InputSetUp setUp() override { return setUp_; }
    Poll poll() override { return poll_; }

private:
    InputSetUp setUp_;
    Poll poll_{};
};

// Answers each start the panel makes with the next recorded launch result.
class RecordedLauncher : public Launcher {
public:
    std::deque<json> pending;
    std::string mismatch;  // the first launch that differs from the record, with its field

    LaunchResult launch(const LaunchRequest& request) override {
        const std::string& file = request.file;
        const std::string& params = request.params;
        LaunchResult r;
        if (pending.empty()) {
            if (mismatch.empty()) mismatch = "launch: the replay starts a program where the record starts none";
            return r;
        }
        const json record = pending.front();
        pending.pop_front();
        if (mismatch.empty() && record.value("file", "") != file)
            mismatch = "launch file: recorded " + record["file"].dump() + ", replayed " + json(file).dump();
        if (mismatch.empty() && record.value("params", "") != params)
            mismatch = "launch params: recorded " + record["params"].dump() + ", replayed " + json(params).dump();
        r.started = record.value("started", false);
        if (record.contains("exit") && record["exit"].is_number_integer()) r.exitStatus = record["exit"].get<int>();
        if (record.contains("signal") && record["signal"].is_number_integer()) r.signal = record["signal"].get<int>();
        if (record.contains("error") && record["error"].is_string()) r.error = record["error"].get<std::string>();
        const std::string endedBy = record.contains("ended_by") && record["ended_by"].is_string()
                                        ? record["ended_by"].get<std::string>()
                                        : "";
        r.endedByHold = endedBy == "hold";
        r.endedByProgram = r.endedByHold || endedBy == "program";
        return r;
    }
};

// The hall as a start or hall record holds it (`which` names the record in messages).
HallState laidOutHall(const json& start, std::vector<TilePlacement>& tiles, const std::string& which = "start") {
    HallState hall;
    const json& map = start.contains("hallmap") ? start["hallmap"] : json();
    if (!map.is_array() || map.size() != HallState::kRows)
        throw Unreadable{"the " + which + " record's hallmap is not 12 rows"};
    for (int r = 0; r < HallState::kRows; ++r) {
        if (!map[r].is_array() || map[r].size() != HallState::kColumns)
            throw Unreadable{"row " + std::to_string(r) + " of the " + which + " record's hallmap is not 16 cells"};
        for (int c = 0; c < HallState::kColumns; ++c) {
            if (!map[r][c].is_number_integer()) throw Unreadable{"the " + which + " record's hallmap holds a non-number"};
            hall.grid[c][r] = map[r][c].get<std::int16_t>();
        }
    }
    const json& games = start.contains("gamelist") ? start["gamelist"] : json();
    if (!games.is_array() || games.size() != HallState::kGames)
        throw Unreadable{"the " + which + " record's gamelist is not 31 entries"};
    for (int g = 0; g < HallState::kGames; ++g) {
        if (!games[g].is_array() || games[g].size() != 2 || !games[g][0].is_string() || !games[g][1].is_string())
            throw Unreadable{"entry " + std::to_string(g) + " of the " + which + " record's gamelist is not [romname, gamename]"};
        hall.games[g] = {games[g][0].get<std::string>(), games[g][1].get<std::string>()};
    }
    if (start.contains("tiles") && start["tiles"].is_array())
        for (const json& t : start["tiles"])
            if (t.is_array() && t.size() == 3 && t[0].is_number_integer() && t[1].is_number_integer() &&
                t[2].is_number_integer())
                tiles.push_back({t[0].get<int>(), t[1].get<int>(), t[2].get<int>()});
    return hall;
}

// The doors a start or hall record holds: [column, row, target, label] each.
std::vector<Door> recordedDoors(const json& record) {
    std::vector<Door> doors;
    if (!record.contains("doors")) return doors;
    const json& list = record["doors"];
    if (!list.is_array()) throw Unreadable{"a record's doors are not a list"};
    for (const json& d : list) {
        if (!d.is_array() || d.size() != 4 || !d[0].is_number_integer() || !d[1].is_number_integer() ||
            !d[2].is_string() || !d[3].is_string())
            throw Unreadable{"a door of a record is not [column, row, target, label]"};
        const int column = d[0].get<int>(), row = d[1].get<int>();
        if (!grid::everFaced(column, row)) throw Unreadable{"a door of a record stands where no door can"};
        doors.push_back({column, row, d[2].get<std::string>(), d[3].get<std::string>()});
    }
    return doors;
}

// Answers each door the figure goes through with the next recorded hall record.
class RecordedEntrance : public HallEntrance {
public:
    std::deque<json> pending;

    std::optional<EnteredHall> enter(const HallFolder&, const Door&, const std::string& where,
                                     std::string& error) override {
        if (pending.empty()) {
            error = where + ": the record enters no hall here";
            return std::nullopt;
        }
        const json record = pending.front();
        std::optional<EnteredHall> next = enterFolder({}, error);
        const int column = integer(record, "myx"), row = integer(record, "myy"), facing = integer(record, "mydir");
        const bool known = facing == 0 || facing == 2 || facing == 4 || facing == 6 || facing == 8;
        if (!grid::inWalkArea(column, row) || !known)
            throw Unreadable{"a hall record's myx, myy and mydir are no place for the figure"};
        next->arrival = walk::Arrival{{column, row}, Facing(facing)};
        return next;
    }

    std::optional<EnteredHall> enterFolder(const HallFolder&, std::string& error) override {
        if (pending.empty()) {
            error = "the record enters no hall here";
            return std::nullopt;
        }
        const json record = pending.front();
        pending.pop_front();
        EnteredHall next;
        if (!record.contains("folder") || !record["folder"].is_string()) throw Unreadable{"a hall record has no folder"};
        next.folder = HallFolder{record["folder"].get<std::string>()};
        next.laidOut = laidOutHall(record, next.tiles, "hall");
        next.doors.doors = recordedDoors(record);
        return next;
    }
};

// The game a directory record went to, as the building listed it; in the hall shown when the
// record says no other hall was entered.
BuildingGame recordedGame(const json& record, const HallFolder& shown) {
    const json& g = record.contains("game") ? record["game"] : json();
    if (!g.is_object() || !g.contains("title") || !g["title"].is_string() || !g.contains("short") ||
        !g["short"].is_string() || !g.contains("folder") || !g["folder"].is_string() || !g.contains("machine") ||
        !g["machine"].is_number_integer() || !record.contains("entered") || !record["entered"].is_boolean())
        throw Unreadable{"a directory record that goes has no game {title, short, folder, machine} and entered"};
    const int machine = g["machine"].get<int>();
    if (machine < 1 || machine > grid::kMostGames) throw Unreadable{"a directory record's machine is not 1 to 30"};
    BuildingGame game;
    game.title = g["title"].get<std::string>();
    game.shortName = g["short"].get<std::string>();
    game.hallLabel = g.value("hall", "");
    game.hall = record["entered"].get<bool>() ? HallFolder{g["folder"].get<std::string>()} : shown;
    game.machine = machine;
    return game;
}

// Compares the replayed record with the recorded one; the first differing field, or "".
std::string firstDifference(const json& recorded, const json& replayed, bool start, std::string& detail) {
    for (const auto& [field, value] : recorded.items()) {
        if (!compared(field, start)) continue;
        const auto it = replayed.find(field);
        if (it == replayed.end() || *it != value) {
            detail = "recorded " + value.dump() + ", replayed " + (it == replayed.end() ? "nothing" : it->dump());
            return field;
        }
    }
    return {};
}

// The text rasterizer of a run that draws nothing.
class NoText : public ui::TextRasterizer {
public:
    int lineHeight(const ui::Font&) override { return 0; }
    int measure(const ui::Font&, std::string_view) override { return 0; }
    ui::GlyphRun render(const ui::Font&, std::string_view) override { return {}; }
};

// Takes the one record written since the last call; the favourite records written with it
// go into `marks`.
json written(std::ostringstream& sink, std::vector<json>* marks = nullptr) {
    std::string text = sink.str();
    sink.str("");
    std::istringstream lines(text);
    std::string line;
    json last;
    while (std::getline(lines, line))
        if (!line.empty()) {
            json record = json::parse(line, nullptr, false);
            const std::string ev = record.value("ev", "");
            if (ev == "favourite" && marks) marks->push_back(std::move(record));
            else if (ev != "launch" && ev != "hall" && ev != "favourite" && ev != "directory") last = std::move(record);
        }
    return last;
}

// What a favourite record says of the game and its mark; the hall folder is the recording
// machine's and is not compared.
struct Mark {
    std::string shortName;
    std::string title;
    bool on = false;
};

Mark markOf(const json& record) {
    const auto text = [&](const char* field) {
        const auto it = record.find(field);
        if (it == record.end() || !it->is_string())
            throw Unreadable{std::string("the favourite record has no text \"") + field + "\""};
        return it->get<std::string>();
    };
    const auto on = record.find("on");
    if (on == record.end() || !on->is_boolean()) throw Unreadable{"the favourite record has no \"on\" true or false"};
    return {text("rom"), text("title"), on->get<bool>()};
}

// The favourite records the replay wrote against those recorded before the tick: the first
// difference, or "".
std::string markDifference(const std::vector<json>& recorded, const std::vector<json>& replayed) {
    for (std::size_t i = 0; i < std::max(recorded.size(), replayed.size()); ++i) {
        if (i >= replayed.size()) return "the record marks " + recorded[i].dump() + " where the replay marks nothing";
        if (i >= recorded.size()) return "the replay marks " + replayed[i].dump() + " where the record marks nothing";
        const Mark a = markOf(recorded[i]), b = markOf(replayed[i]);
        if (a.shortName != b.shortName || a.title != b.title || a.on != b.on)
            return "recorded " + recorded[i].dump() + ", replayed " + replayed[i].dump();
    }
    return "";
}

Outcome differs(std::string where, std::size_t line, std::string field, const std::string& detail) {
    Outcome o;
    o.where = std::move(where);
    o.line = line;
    o.field = std::move(field);
    o.message = o.where + " (line " + std::to_string(line) + "): " +
                (o.field.empty() ? detail : "field \"" + o.field + "\" differs: " + detail);
    return o;
}

}  // namespace

Outcome run(std::istream& trace) {
    std::vector<json> records;
    std::vector<std::size_t> lineOf;
    std::string text;
    for (std::size_t n = 1; std::getline(trace, text); ++n) {
        if (text.empty()) continue;
        json record = json::parse(text, nullptr, false);
        // A program killed while writing leaves its last line cut off, without a line end.
        if (record.is_discarded() && trace.eof()) break;
        if (record.is_discarded() || !record.is_object() || !record.contains("ev"))
            return differs("line " + std::to_string(n), n, "", "not a trace record");
        records.push_back(std::move(record));
        lineOf.push_back(n);
    }
    if (records.empty() || records[0]["ev"] != "start")
        return differs("start", records.empty() ? 0 : lineOf[0], "", "the trace does not begin with a start record");

    std::size_t current = 0;  // the record being replayed
    try {
        RecordedPolls input(records[0]);
        std::vector<TilePlacement> tiles;
        const HallState laidOut = laidOutHall(records[0], tiles);
        RecordedLauncher launcher;
        NoText text;
        std::ostringstream sink;
        Trace replayTrace(sink);
        HallApp app(input, launcher, text, replayTrace);
        RecordedEntrance entrance;
        app.enterHallsThrough(entrance);
        if (const json& lines = records[0].contains("panel_lines") ? records[0]["panel_lines"] : json();
            lines.is_array() && lines.size() == 3 && lines[0].is_string() && lines[1].is_string() && lines[2].is_string())
            showPanelTexts(app.form, {lines[0], lines[1], lines[2]});
        app.startUp(laidOut, tiles, recordedDoors(records[0]));

        std::string detail;
        if (std::string field = firstDifference(records[0], written(sink), true, detail); !field.empty())
            return differs("start", lineOf[0], field, detail);

        int tick = 0;
        std::vector<json> marks;  // the favourite records before the next tick
        // A key that closed the directory or went to a game, followed once the hall it entered
        // (recorded after it) is known.
        std::optional<std::string> keyPending;
        for (std::size_t i = 1; i < records.size(); ++i) {
            current = i;
            const json& record = records[i];
            const std::string ev = record.value("ev", "");
            if (ev == "launch") {
                launcher.pending.push_back(record);
                continue;
            }
            if (ev == "hall") {
                entrance.pending.push_back(record);
                continue;
            }
            if (keyPending) {
                app.typed(*keyPending);
                keyPending.reset();
            }
            if (ev == "favourite") {
                // The mark the game had before: the record carries it, the state folder is
                // never read (nor written).
                const Mark mark = markOf(record);
                app.played.setFavourite(app.playedFolder(), mark.shortName, mark.title, !mark.on);
                marks.push_back(record);
                continue;
            }
            // The directory's list is not in the trace: a record that goes gives the one game
            // it went to, which a press on the next tick (or the key) then goes to.
            if (ev == "directory") {
                const std::string what = record.value("what", "");
                if (what == "go") app.setBuildingGames({recordedGame(record, app.folder())});
                if ((what == "go" || what == "close") && record.value("key", false)) keyPending = what == "go" ? "\r" : "\x1b";
                continue;
            }
            if (ev != "tick") continue;
            ++tick;
            const std::string where = "tick " + std::to_string(tick);
            const json& poll = record.contains("poll") ? record["poll"] : json();
            if (poll.is_array() && poll.size() == 3 && poll[0].is_number_integer() && poll[1].is_number_integer() &&
                poll[2].is_number_integer())
                input.answer({poll[0].get<std::int16_t>(), poll[1].get<std::int16_t>(), poll[2].get<std::int32_t>()});
            else if (!poll.is_null())
                return differs(where, lineOf[i], "", "its poll is not [joyx, joyy, joybutton] or null");
            else
                input.answer({});

            const std::string timer = record.value("timer", "");
            if (timer == "tim1") app.walkTimerDue();
            else if (timer == "tim2") app.panelTimerDue();
            else return differs(where, lineOf[i], "", "its timer is neither \"tim1\" nor \"tim2\"");

            if (!launcher.mismatch.empty()) return differs(where, lineOf[i], "launch", launcher.mismatch);
            if (!launcher.pending.empty())
                return differs(where, lineOf[i], "launch", "the record starts a program where the replay starts none");
            if (!entrance.pending.empty())
                return differs(where, lineOf[i], "hall", "the record enters a hall where the replay enters none");
            std::vector<json> replayedMarks;
            const json replayed = written(sink, &replayedMarks);
            if (const std::string mark = markDifference(marks, replayedMarks); !mark.empty())
                return differs(where, lineOf[i], "favourite", mark);
            marks.clear();
            if (std::string field = firstDifference(record, replayed, false, detail); !field.empty())
                return differs(where, lineOf[i], field, detail);
        }
    } catch (const Unreadable& u) {
        return differs(current == 0 ? "start" : "line " + std::to_string(lineOf[current]), lineOf[current], "", u.problem);
    }
    Outcome ok;
    ok.matches = true;
    ok.message = "the replay matches the trace";
    return ok;
}

}  // namespace replay
