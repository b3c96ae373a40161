#include "app/trace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <iostream>
#include <nlohmann/json.hpp>

#include "app/panel_texts.h"
#include "hall/file_identity.h"
#include "hall/map_reader.h"

namespace {

using nlohmann::json;

// Whole numbers are written as integers, others (never seen with 120-twip steps) as they are.
json number(float v) {
    if (std::floor(v) == v && std::fabs(v) < 1e9f) return json(static_cast<long long>(v));
    return json(v);
}

// The monotonic clock in microseconds, comparable with other processes' CLOCK_MONOTONIC, so
// timings can be measured across the front end and the programs it starts.
long long clockMicroseconds() {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

json rgb(ui::Rgb c) { return json::array({c.r, c.g, c.b}); }

// Who ended a started game: itself, the player holding the buttons that leave a game, or the
// front end on its way out.
json endedBy(const LaunchResult& r) {
    if (!r.started) return nullptr;
    if (r.endedByHold) return "hold";
    return r.endedByProgram ? "program" : "game";
}

// The hall as a start record holds it: the cell grid row by row, the game table, the tiles
// placed, and (when there are any) the doors.
void putHall(json& j, const HallState& hall, const std::vector<TilePlacement>& tiles, const std::vector<Door>& doors) {
    json grid = json::array();
    for (int r = 0; r < HallState::kRows; ++r) {
        json row = json::array();
        for (int col = 0; col < HallState::kColumns; ++col) row.push_back(hall.grid[col][r]);
        grid.push_back(std::move(row));
    }
    json games = json::array();
    for (const GameEntry& g : hall.games) games.push_back(json::array({g.shortName, g.title}));
    json placed = json::array();
    for (const TilePlacement& t : tiles) placed.push_back(json::array({t.column, t.row, t.entry}));
    j["hallmap"] = std::move(grid);
    j["gamelist"] = std::move(games);
    j["tiles"] = std::move(placed);
    if (doors.empty()) return;
    json list = json::array();
    for (const Door& d : doors) list.push_back(json::array({d.column, d.row, d.target, d.label}));
    j["doors"] = std::move(list);
}

}  // namespace

namespace {

void warn(const std::string& text) { std::cerr << "keldora: " << text << std::endl; }

}  // namespace

Trace::Trace(const std::string& path, const std::vector<std::string>& guarded) : path_(path) {
    if (path.empty()) return;
    const std::string without = "; running without a trace";
    // Neither emptied nor waited for before it is known to be a trace of its own; made anew
    // when it is not there, so that one refused is taken away again.
    const int flags = O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    bool made = true;
    int fd = ::open(path.c_str(), flags | O_CREAT | O_EXCL, 0666);
    if (fd < 0 && errno == EEXIST) {
        made = false;
        fd = ::open(path.c_str(), flags | O_CREAT, 0666);
    }
    if (fd < 0) {
        const char* why = errno == ENXIO ? "it is a FIFO that nobody reads" : std::strerror(errno);
        warn("cannot write the trace file " + path + ": " + why + without);
        return;
    }
    const auto refuse = [&](const std::string& text) {
        warn(text + without);
        if (made) ::unlink(path.c_str());
        ::close(fd);
    };
    struct stat opened {};
    if (::fstat(fd, &opened) != 0) {
        refuse("cannot write the trace file " + path + ": " + std::strerror(errno));
        return;
    }
    // A file the program reads that was not there yet is the trace itself now, by its name.
    for (const std::string& file : guarded) {
        struct stat other {};
        if (::stat(file.c_str(), &other) == 0 && identityOf(opened) == identityOf(other)) {
            refuse("not writing the trace into " + path + ": it is " + file + ", which the program reads or runs");
            return;
        }
    }
    if (S_ISREG(opened.st_mode) && ::ftruncate(fd, 0) != 0) {
        refuse("cannot empty the trace file " + path + ": " + std::strerror(errno));
        return;
    }
    // The descriptor stays non-blocking: a reader that does not keep up never holds the program.
    fd_ = fd;
}

Trace::~Trace() {
    if (fd_ < 0) return;
    if (!broken_ && !pending_.empty())
        warn("the trace file " + path_ + " is cut short: its reader did not take the last " +
             std::to_string(pending_.size()) + " bytes");
    ::close(fd_);
}

bool Trace::catchUp() {
    if (!behind() || broken_) return false;
    if (const int error = flush(); error != 0) {
        broken_ = true;
        warn("cannot write the trace file " + path_ + ": " + std::strerror(error) + "; the trace stops here");
        return false;
    }
    return behind();
}

std::string Trace::endRecord(const char* by) { return json{{"ev", "end"}, {"by", by}}.dump() + "\n"; }

int Trace::flush() {
    while (!pending_.empty()) {
        const ssize_t n = ::write(fd_, pending_.data(), pending_.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return 0;
        if (n <= 0) return n < 0 ? errno : EIO;
        pending_.erase(0, std::size_t(n));
    }
    return 0;
}

void Trace::write(const std::string& line) {
    if (!enabled()) return;
    if (sink_) {
        *sink_ << line << '\n';
        sink_->flush();
        return;
    }
    int error = 0;
    const auto writeRecord = [&] {
        pending_ += line;
        pending_ += '\n';
        error = flush();
    };
    if (recordGuard_) recordGuard_(writeRecord);
    else writeRecord();
    if (error != 0) {
        broken_ = true;
        warn("cannot write the trace file " + path_ + ": " + std::strerror(error) + "; the trace stops here");
    } else if (pending_.size() > kMostWaiting) {
        // The reader has fallen too far behind: the trace ends here rather than the program
        // waiting for it or holding ever more. It then has no end record.
        broken_ = true;
        warn("the trace file " + path_ + " is cut short: its reader fell more than " + std::to_string(kMostWaiting >> 10) +
             " KiB behind; the trace stops here");
    }
}

void Trace::start(const HallScene& form, const HallState& hall, const InputSetUp& c,
                  const std::vector<TilePlacement>& tiles, const std::vector<Door>& doors) {
    started_ = std::chrono::steady_clock::now();
    if (!enabled()) return;
    json j = {{"ev", "start"},     {"caption", form.caption}, {"verstr", hall.version}, {"joyid", c.joystickId},
              {"joyxlo", c.xLow}, {"joyxhi", c.xHigh},     {"joyylo", c.yLow}, {"joyyhi", c.yHigh}};
    putHall(j, hall, tiles, doors);
    // Keys other than Z and X give the panel other words, which the replay must show too.
    const PanelTexts texts{form.lblPLAYDISP[0].text(), form.cancelText, form.closeText};
    if (texts != PanelTexts{}) j["panel_lines"] = {texts.execute, texts.cancel, texts.close};
    write(j.dump(-1, ' ', false, json::error_handler_t::replace));
}

void Trace::hallEntered(const HallFolder& folder, const HallScene& form, const HallState& hall,
                        const std::vector<TilePlacement>& tiles, const std::vector<Door>& doors) {
    if (!enabled()) return;
    json j = {{"ev", "hall"}, {"folder", folder.path}};
    putHall(j, hall, tiles, doors);
    j["myx"] = hall.figureColumn;
    j["myy"] = hall.figureRow;
    j["mydir"] = number(form.facing);
    j["clock_us"] = clockMicroseconds();
    write(j.dump(-1, ' ', false, json::error_handler_t::replace));
}

void Trace::tick(const char* timer, const HallScene& form, const HallState& hall, const std::optional<Poll>& poll) {
    if (!enabled()) return;
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started_);
    const ui::Picture* pose = form.imgmy.picture();
    json j = {
        {"ev", "tick"},
        {"timer", timer},
        {"ms", ms.count()},
        {"clock_us", clockMicroseconds()},
        {"poll", poll ? json::array({poll->horizontal, poll->vertical, poll->buttons}) : json(nullptr)},
        {"myx", hall.figureColumn},
        {"myy", hall.figureRow},
        {"mydir", number(form.facing)},
        {"mystep", form.stepsLeft},
        {"walkcnt", hall.walkCount},
        {"left", number(form.imgmy.left())},
        {"top", number(form.imgmy.top())},
        {"pose", pose ? pose->name() : ""},
        {"lblxy", form.lblxy.text()},
        {"lblchr", form.lblchr.text()},
        {"infostate", stateNumber(hall.panelState)},
        {"panel",
         {{"visible", form.picinfo.visible()},
          {"width", number(form.picinfo.width())},
          {"height", number(form.picinfo.height())}}},
        {"pictitle", form.pictitle.visible()},
        {"lblgamename", form.lblgamename.text()},
        {"exec_rgb", rgb(form.lblPLAYDISP[0].color())},
        {"cancel", form.lblPLAYDISP[1].text()},
        {"tim1", form.walkTimer.interval()},
        {"tim2", form.panelTimer.interval()},
    };
    write(j.dump(-1, ' ', false, json::error_handler_t::replace));
}

void Trace::launch(const LaunchRequest& request, const LaunchResult& r) {
    if (!enabled()) return;
    json j = {{"ev", "launch"},
              {"file", request.file},
              {"params", request.params},
              {"args", request.args},
              {"started", r.started},
              {"exit", r.exitStatus ? json(*r.exitStatus) : json(nullptr)},
              {"signal", r.signal ? json(*r.signal) : json(nullptr)},
              {"error", r.error.empty() ? json(nullptr) : json(r.error)},
              {"ended_by", endedBy(r)},
              {"clock_us", clockMicroseconds()}};
    write(j.dump(-1, ' ', false, json::error_handler_t::replace));
}

void Trace::device(const DeviceChange& change) {
    if (!enabled()) return;
    json j = {{"ev", "device"},
              {"change", change.added ? "added" : "removed"},
              {"id", change.id},
              {"name", change.device.name},
              {"controller", change.device.gameController},
              {"buttons", change.device.buttons},
              {"joyid", change.inUse},
              {"clock_us", clockMicroseconds()}};
    write(j.dump(-1, ' ', false, json::error_handler_t::replace));
}

void Trace::error(const std::string& text) {
    if (!enabled()) return;
    write(json{{"ev", "error"}, {"text", text}, {"clock_us", clockMicroseconds()}}.dump(
        -1, ' ', false, json::error_handler_t::replace));
}

void Trace::favourite(const std::string& folder, const std::string& shortName, const std::string& title, bool on) {
    if (!enabled()) return;
    write(json{{"ev", "favourite"}, {"folder", folder}, {"rom", shortName}, {"title", title}, {"on", on}}.dump(
        -1, ' ', false, json::error_handler_t::replace));
}

void Trace::attract(bool on) {
    if (!enabled()) return;
    write(json{{"ev", "attract"}, {"on", on}}.dump());
}

void Trace::rest(bool on, std::int64_t ms) {
    if (!enabled()) return;
    json record{{"ev", "rest"}, {"on", on}, {"clock_us", clockMicroseconds()}};
    if (!on) record["ms"] = ms;
    write(record.dump());
}

void Trace::directory(const char* what, const std::string& filter, const std::vector<std::string>& lines,
                      const BuildingGame* chosen, std::size_t games, const std::optional<bool>& entered,
                      bool byKey) {
    if (!enabled()) return;
    json j = {{"ev", "directory"}, {"what", what}, {"filter", filter}, {"chosen", chosen ? json(chosen->title) : json()},
              {"lines", lines}, {"games", games}};
    if (entered && chosen) {
        j["game"] = {{"title", chosen->title}, {"short", chosen->shortName}, {"hall", chosen->hallLabel},
                     {"folder", chosen->hall.path}, {"machine", chosen->machine}};
        j["entered"] = *entered;
    }
    if (byKey) j["key"] = true;
    j["clock_us"] = clockMicroseconds();
    write(j.dump(-1, ' ', false, json::error_handler_t::replace));
}

void Trace::pictures(std::size_t shown, std::size_t passedOver) {
    if (!enabled()) return;
    write(json{{"ev", "pictures"}, {"shown", shown}, {"passed_over", passedOver}, {"clock_us", clockMicroseconds()}}.dump());
}

void Trace::shown() {
    if (!enabled()) return;
    write(json{{"ev", "shown"}, {"clock_us", clockMicroseconds()}}.dump());
}

void Trace::end(const char* by) {
    if (!enabled()) return;
    std::string record = endRecord(by);
    record.pop_back();
    write(record);
}
