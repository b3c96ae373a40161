// The trace log: one JSON object per line, written when KELDORA_TRACE names a file, so a run
// can be checked from outside. Without it nothing is written.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "form/hall_scene.h"
#include "hall/door_list.h"
#include "hall/hall_folder.h"
#include "hall/hall_state.h"
#include "input/poll_source.h"
#include "panel/launcher.h"

struct TilePlacement;

class Trace {
public:
    // Opens `path` (created or emptied); an empty path traces nothing. The trace never takes
    // the place of a file the program reads or runs: a path that names one of `guarded` (the
    // same file under any name, or the name of one not there yet) is refused. A FIFO is opened
    // only when it has a reader, so start-up never waits for one. A trace that cannot be opened
    // or is refused gives one warning on standard error and no trace; so does the first write
    // that fails (a full disk, a pipe whose reader left), and the trace stops there.
    //
    // Writing never waits: what the file does not take at once (a pipe whose reader is slow)
    // waits in memory for the next record. A reader that falls more than kMostWaiting behind
    // ends the trace there, told once on standard error. What still waits when the trace is
    // closed is told as a trace cut short (the program first gives it to a reader that takes it,
    // through catchUp()). A cut trace has no end record.
    explicit Trace(const std::string& path, const std::vector<std::string>& guarded = {});
    ~Trace();
    Trace(const Trace&) = delete;
    Trace& operator=(const Trace&) = delete;

    // Writes the records into `sink` (a replay reads them back from there).
    explicit Trace(std::ostream& sink) : sink_(&sink) {}

    static constexpr std::size_t kMostWaiting = 256 << 10;

    bool enabled() const { return sink_ != nullptr || (fd_ >= 0 && !broken_); }
    // Whether part of a record waits for the file to take it (an end record written now by
    // other means would land inside it).
    bool behind() const { return !pending_.empty(); }
    // Writes what waits as far as the file takes it now; whether some still waits (false too
    // when the write failed: the trace then stops, told once).
    bool catchUp();
    // The trace's descriptor (-1: none); it stays open as long as the trace exists.
    int fd() const { return fd_; }
    // The end record's line, newline included.
    static std::string endRecord(const char* by);

    // Runs the writing of one record; the program's entry point gives one that holds the
    // signals off meanwhile, so a handler that ends the program at once (and writes the end
    // record) finds every record whole. Without one, records are written as they come.
    using RecordGuard = std::function<void(const std::function<void()>& writeRecord)>;
    void guardRecords(RecordGuard guard) { recordGuard_ = std::move(guard); }

    // Once, when start-up has finished; the tick clock starts here. The doors are written
    // only when the hall has some.
    void start(const HallScene& form, const HallState& hall, const InputSetUp& input,
               const std::vector<TilePlacement>& tiles, const std::vector<Door>& doors = {});
    // The figure went through a door into the hall in `folder`: that hall as the start record
    // holds one, its doors, and where the figure came out.
    void hallEntered(const HallFolder& folder, const HallScene& form, const HallState& hall,
                     const std::vector<TilePlacement>& tiles, const std::vector<Door>& doors);
    // After every timer tick, with the poll the tick took (none when it took none).
    void tick(const char* timer, const HallScene& form, const HallState& hall, const std::optional<Poll>& poll);
    void launch(const LaunchRequest& request, const LaunchResult& result);
    // A device plugged in or pulled out: {"ev":"device","change":"added"|"removed",…}.
    void device(const DeviceChange& change);
    // The text an error window showed: {"ev":"error","text":…}.
    void error(const std::string& text);
    // Button 4 marked a game a favourite or took the mark away: {"ev":"favourite","folder":…,
    // "rom":…,"title":…,"on":true|false}, written before that tick's record.
    void favourite(const std::string& folder, const std::string& shortName, const std::string& title, bool on);
    // Attract mode begins or ends: {"ev":"attract","on":true|false}.
    void attract(bool on);
    // The ticks stand still while nothing moves and nothing is held ({"ev":"rest","on":true}),
    // and run again after standing still for ticks of `ms` ({"ev":"rest","on":false,"ms":…},
    // before the first tick after).
    void rest(bool on, std::int64_t ms = 0);
    // Once, when the first frame has been presented.
    void shown();
    void end(const char* by);

private:
    void write(const std::string& line);
    // Writes what waits as far as the file takes it now; the error of a failed write, or 0.
    int flush();

    int fd_ = -1;
    bool broken_ = false;
    std::string path_;
    std::string pending_;  // the bytes of records the file has not taken yet
    std::ostream* sink_ = nullptr;
    RecordGuard recordGuard_;
    std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
};
