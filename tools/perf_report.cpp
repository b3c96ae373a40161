// The performance report: runs the real keldora binary under an X display and prints, as a
// Markdown table, how fast its first frame comes, how much CPU and memory it takes standing
// and walking, how well its two ticks keep time, what a launch adds to the wait for the
// emulator, and what reading a 100 MB game list costs. Given the floor program (the least an
// SDL2 program does to show the same window), a second table sets first frame, memory and CPU
// beside the floor's, measured in the same runs. Run through scripts/perf-report.sh.
//
//   perf_report --binary build-release/keldora --emulator build-release/perf_emulator
//               [--floor build-release/floor_sdl] [--runs 9] [--seconds 10] [--launches 5]
//               [--only frame|floor|scale|fullscreen|walk|panel|list]
//   perf_report --read-gamelist FILE   (the reading driver, started by the report itself)
#include <sys/wait.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <set>

#include "../bench/perf/floor_run.h"
#include "../bench/perf/hall_run.h"
#include "../bench/perf/reference_sleeper.h"
#include "../bench/perf/stats.h"
#include "hall/game_list.h"

namespace {

using perf::HallRun;
using perf::HallSetup;
using perf::json;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

Clock::duration seconds(double s) { return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(s)); }
double secondsSince(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

constexpr double kWalkMs = 40, kPanelMs = 20;

// A hall as an arcade is laid out: upright cabinets along the back wall with the title board
// among them, machines with seats before them on the floor, fixtures; "=" is bare floor (or
// bare wall in the top rows). The start row 4 is clear; machine 6 (code 15) stands above
// column 6.
std::string fullHall() {
    const char* rows[12] = {
        "===============", "===============", "=\"$&\"$&=\"$&====", "=#%'#%'!#%'====",
        "===============", "=@#==@%==@'==M=", "=@)==@-==@.====", "===============",
        "=?3=?4=?5=?#=K=", "===============", "===============", "===============",
    };
    std::string line;
    for (const char* r : rows) line += r;
    return line + "\r\n";
}

std::string fullGameList() {
    std::string list = "[GAME]\r\n";
    for (int i = 1; i <= 19; ++i) list += "game" + std::to_string(i) + ",Game number " + std::to_string(i) + "\r\n";
    return list + "[END]\r\n";
}

std::string loadAverage() {
    std::string load = perf::slurp("/proc/loadavg");
    return load.substr(0, load.find(' ', load.find(' ', load.find(' ') + 1) + 1));
}

struct Options {
    std::string binary, emulator, floor, self;
    int runs = 9;
    double seconds = 10;
    int launches = 5;
    std::string only;  // one part of the report: frame, floor, scale, fullscreen, walk, panel or list
};

// One line of the table.
struct Row {
    std::string measure, target, measured;
    bool met;
};

// One line of the table against the floor: keldora's figure, the floor's, their ratio.
struct FloorRow {
    std::string measure, keldora, floor, ratio, goal;
    bool met;
};

std::string fixed(double v, int decimals = 1) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

// Intervals, in ms, between consecutive tick records of `timer` that both pass `keep`.
std::vector<double> tickIntervals(const std::vector<json>& records, const char* timer,
                                  const std::function<bool(const json&)>& keep) {
    std::vector<double> out;
    const json* previous = nullptr;
    for (const json& r : records) {
        // The ticks stood still at rest: the gap is no period.
        if (r.value("ev", "") == "rest") previous = nullptr;
        if (r.value("ev", "") != "tick") continue;
        if (r["timer"] != timer || !keep(r)) {
            previous = nullptr;
            continue;
        }
        if (previous) out.push_back(double(r["clock_us"].get<long long>() - (*previous)["clock_us"].get<long long>()) / 1000);
        previous = &r;
    }
    return out;
}

// --- First frame -----------------------------------------------------------------------

struct FirstFrames {
    std::vector<double> ms, cpuMs;            // keldora: exec to the shown record, CPU used by then
    std::vector<double> floorMs, floorCpuMs;  // the floor, in the runs between
};

// Keldora with the full hall and the floor, one after the other, the order swapped every run.
FirstFrames firstFrames(const Options& o, perf::Memory& peak) {
    FirstFrames f;
    auto keldora = [&] {
        HallSetup setup;
        setup.map = fullHall();
        setup.gameList = fullGameList();
        HallRun run(o.binary, setup);
        const json shown = run.waitFor([](const json& j) { return j["ev"] == "shown"; });
        f.ms.push_back(double(shown["clock_us"].get<long long>() - run.spawnedAt()) / 1000);
        f.cpuMs.push_back(run.cpu().schedSeconds * 1000);
        run.waitForTick([](const json&) { return true; });
        const perf::Memory m = run.memory();
        peak.hwmKb = std::max(peak.hwmKb, m.hwmKb);
        peak.rssKb = std::max(peak.rssKb, m.rssKb);
        run.stop();
    };
    auto floor = [&] {
        perf::FloorRun run(o.floor);
        const long long shown = run.waitShown();
        f.floorMs.push_back(double(shown - run.spawnedAt()) / 1000);
        f.floorCpuMs.push_back(run.cpu().schedSeconds * 1000);
    };
    for (int i = 0; i < o.runs; ++i) {
        if (o.floor.empty() || i % 2 == 0) {
            keldora();
            if (!o.floor.empty()) floor();
        } else {
            floor();
            keldora();
        }
    }
    return f;
}

Row firstFrameRow(const Options& o, const FirstFrames& f) {
    const perf::Summary s = perf::summarize(f.ms);
    return {"Exec to first presented frame (full hall), median of " + std::to_string(o.runs), "< 100 ms",
            fixed(s.median) + " ms (min " + fixed(s.min) + ", max " + fixed(s.max) + "); CPU used by then " +
                fixed(perf::summarize(f.cpuMs).median) + " ms",
            s.median < 100};
}

// --- Standing and walking --------------------------------------------------------------

// Share of one core, from the threads' run time (nanoseconds) and from utime + stime (clock
// ticks of 10 ms, coarse over a few seconds).
struct CpuShare {
    double sched = NAN, stat = NAN;
};

CpuShare percentOfCore(const perf::CpuTime& a, const perf::CpuTime& b, double seconds) {
    return {100 * (b.schedSeconds - a.schedSeconds) / seconds, 100 * (b.statSeconds - a.statSeconds) / seconds};
}

std::string describe(const CpuShare& bare, const CpuShare& traced) {
    return fixed(bare.sched, 2) + " % (utime+stime " + fixed(bare.stat, 2) + " %; with the trace on " +
           fixed(traced.sched, 2) + " %)";
}

struct CpuPhases {
    CpuShare standing, walking;
    std::vector<double> walkIntervals;       // ms, from the trace, but for the first pose change's
    double firstPoseChangeMs = NAN;          // the interval that ends with the first pose change
    std::vector<double> referenceIntervals;  // ms, a bare 40 ms sleeper beside the program
    int columnsReached = 0;
    double movingShare = 0;  // share of walk ticks in the walking phase that were mid-move
};

// Stands for `seconds`, then walks back and forth along row 4 of an empty hall for as long,
// on a fixed key schedule (so the run without a trace walks the same).
CpuPhases standAndWalk(const Options& o, bool trace, perf::Memory& peak) {
    HallSetup setup;  // no map: an empty hall
    setup.trace = trace;
    HallRun run(o.binary, setup);
    run.focus();
    std::this_thread::sleep_for(1s);  // let start-up settle before measuring

    CpuPhases phases;
    const long long standFrom = perf::monotonicMicros();
    perf::ReferenceSleeper reference(kWalkMs);
    perf::CpuTime a = run.cpu();
    Clock::time_point began = Clock::now();
    std::this_thread::sleep_for(seconds(o.seconds));
    perf::CpuTime b = run.cpu();
    phases.standing = percentOfCore(a, b, secondsSince(began));

    const long long walkFrom = perf::monotonicMicros();
    a = run.cpu();
    began = Clock::now();
    const Clock::time_point end = began + seconds(o.seconds);
    // From column 7: right to column 12 (5 cells, 1.6 s), then 11 cells (3.5 s) each way.
    double holdFor = 1.7;
    for (bool right = true; Clock::now() < end; right = !right, holdFor = 3.6) {
        const char* key = right ? "Right" : "Left";
        run.keyDown(key);
        std::this_thread::sleep_until(std::min(Clock::now() + seconds(holdFor), end));
        run.keyUp(key);
    }
    b = run.cpu();
    phases.walking = percentOfCore(a, b, secondsSince(began));
    phases.referenceIntervals = reference.stop();
    const perf::Memory m = run.memory();
    peak.hwmKb = std::max(peak.hwmKb, m.hwmKb);
    peak.rssKb = std::max(peak.rssKb, m.rssKb);

    if (trace) {
        const std::vector<json>& all = run.records();
        // The sprite sets are painted when the pose first changes; that one tick is reported
        // on its own.
        long long changedAt = -1, before = -1;
        for (const json& r : all) {
            if (r.value("ev", "") != "tick") continue;
            if (r["pose"] != "my2/0") {
                changedAt = r["clock_us"];
                break;
            }
            before = r["clock_us"];
        }
        if (changedAt > 0 && before > 0) phases.firstPoseChangeMs = double(changedAt - before) / 1000;
        phases.walkIntervals = tickIntervals(all, "tim1", [&](const json& j) {
            return j["clock_us"].get<long long>() >= standFrom && j["clock_us"].get<long long>() != changedAt;
        });
        std::set<int> columns;
        int walkTicks = 0, moving = 0;
        for (const json& r : all)
            if (r.value("ev", "") == "tick" && r["clock_us"].get<long long>() >= walkFrom) {
                columns.insert(r["myx"].get<int>());
                ++walkTicks;
                moving += r["mystep"] != 0;
            }
        phases.columnsReached = int(columns.size());
        phases.movingShare = walkTicks ? double(moving) / walkTicks : 0;
    }
    run.stop();
    return phases;
}

// --- Standing beside the floor -----------------------------------------------------------

struct Standing {
    CpuShare keldora, floor;
    perf::Memory keldoraMemory, floorMemory;
    long long keldoraWakeUps = 0, floorWakeUps = 0;  // over the seconds measured
};

// Keldora (full hall, no trace) and the floor started together, left standing, then `seconds`
// of CPU measured for both at once, and their resident memory read at the end.
Standing standingBesideFloor(const Options& o) {
    HallSetup setup;
    setup.map = fullHall();
    setup.gameList = fullGameList();
    setup.trace = false;
    HallRun run(o.binary, setup);
    perf::FloorRun floor(o.floor);
    floor.waitShown();
    std::this_thread::sleep_for(1s);  // let start-up settle before measuring
    const perf::CpuTime a = run.cpu(), fa = floor.cpu();
    const long long wa = run.wakeUps(), fwa = floor.wakeUps();
    const Clock::time_point began = Clock::now();
    std::this_thread::sleep_for(seconds(o.seconds));
    const perf::CpuTime b = run.cpu(), fb = floor.cpu();
    const long long wb = run.wakeUps(), fwb = floor.wakeUps();
    const double elapsed = secondsSince(began);
    Standing s{percentOfCore(a, b, elapsed), percentOfCore(fa, fb, elapsed), run.memory(), floor.memory(),
               wb - wa, fwb - fwa};
    if (!run.alive()) throw std::runtime_error("keldora ended while standing; stderr: " + perf::slurp(run.dir() + "/stderr.txt"));
    run.stop();
    return s;
}

// --- Magnified beside 1x ------------------------------------------------------------------

struct Magnified {
    std::vector<double> onceMs, largerMs;        // exec to the shown record, at 1x and magnified
    std::vector<double> onceCpuMs, largerCpuMs;  // CPU used by then
    CpuShare once, larger;                       // standing side by side, no trace
};

// The full hall at 1x and with `options` (--scale 2, --fullscreen): first frames one after the
// other, the order swapped every run; then both standing at once, without a trace, their CPU
// measured over the same time.
Magnified magnifiedBesideOnce(const Options& o, const std::vector<std::string>& options) {
    auto setupWith = [](const std::vector<std::string>& with, bool trace) {
        HallSetup setup;
        setup.map = fullHall();
        setup.gameList = fullGameList();
        setup.trace = trace;
        setup.options = with;
        return setup;
    };
    Magnified m;
    auto firstFrame = [&](bool larger) {
        HallRun run(o.binary, setupWith(larger ? options : std::vector<std::string>{}, true));
        const json shown = run.waitFor([](const json& j) { return j["ev"] == "shown"; });
        (larger ? m.largerMs : m.onceMs).push_back(double(shown["clock_us"].get<long long>() - run.spawnedAt()) / 1000);
        (larger ? m.largerCpuMs : m.onceCpuMs).push_back(run.cpu().schedSeconds * 1000);
        run.stop();
    };
    for (int i = 0; i < o.runs; ++i) {
        firstFrame(i % 2 != 0);
        firstFrame(i % 2 == 0);
    }
    HallRun once(o.binary, setupWith({}, false)), larger(o.binary, setupWith(options, false));
    std::this_thread::sleep_for(2s);  // let both start-ups settle before measuring
    const perf::CpuTime a1 = once.cpu(), a2 = larger.cpu();
    const Clock::time_point began = Clock::now();
    std::this_thread::sleep_for(seconds(o.seconds));
    const perf::CpuTime b1 = once.cpu(), b2 = larger.cpu();
    const double elapsed = secondsSince(began);
    m.once = percentOfCore(a1, b1, elapsed);
    m.larger = percentOfCore(a2, b2, elapsed);
    if (!once.alive() || !larger.alive()) throw std::runtime_error("keldora ended while standing magnified");
    once.stop();
    larger.stop();
    return m;
}

// What the first frame's row is judged by: the time to it, or the processor time it took.
enum class FirstFrameGoal { Time, Cpu };

// The rows of first frame and standing, magnified (`what`) beside 1x, against `goal` (the
// largest ratio met).
void addMagnifiedRows(std::vector<Row>& rows, const Options& o, const Magnified& m, const std::string& what,
                      FirstFrameGoal judged, double goal, const std::string& goalText) {
    const double once = perf::summarize(m.onceMs).median, larger = perf::summarize(m.largerMs).median;
    const double onceCpu = perf::summarize(m.onceCpuMs).median, largerCpu = perf::summarize(m.largerCpuMs).median;
    rows.push_back({"Exec to first presented frame " + what + " beside 1x, median of " + std::to_string(o.runs) +
                        " interleaved runs",
                    (judged == FirstFrameGoal::Cpu ? "CPU used by then " : "") + goalText,
                    fixed(larger) + " ms against " + fixed(once) + " ms (ratio " + fixed(larger / once, 2) +
                        "); CPU used by then " + fixed(largerCpu) + " ms against " + fixed(onceCpu) + " ms (ratio " +
                        fixed(largerCpu / onceCpu, 2) + ")",
                    judged == FirstFrameGoal::Cpu ? largerCpu <= goal * onceCpu : larger <= goal * once});
    rows.push_back({"CPU standing " + what + " beside 1x, " + fixed(o.seconds, 0) + " s, both running at once, no trace",
                    goalText,
                    fixed(m.larger.sched, 2) + " % against " + fixed(m.once.sched, 2) + " % (ratio " +
                        fixed(m.larger.sched / m.once.sched, 2) + ")",
                    m.larger.sched <= goal * m.once.sched});
}

// --- Panel ticks and launches ----------------------------------------------------------

struct LaunchTimes {
    std::vector<double> toStartMs;   // tick that set state 10 -> emulator's first instruction
    std::vector<double> exitToReturnMs;  // emulator's exit -> launch step returns
    std::vector<double> exitToTickMs;    // emulator's exit -> next panel tick
};

struct PanelPhase {
    std::vector<double> panelIntervals;
    std::vector<double> referenceIntervals;  // a bare 20 ms sleeper beside the program
    LaunchTimes launches;
};

PanelPhase panelAndLaunches(const Options& o, perf::Memory& peak) {
    HallSetup setup;
    setup.map = fullHall();
    setup.gameList = fullGameList();
    setup.emulator = o.emulator;
    HallRun run(o.binary, setup);
    run.focus();
    run.waitForTick([](const json&) { return true; });

    auto hold = [&](const char* key, const std::function<bool(const json&)>& until) {
        run.keyDown(key);
        json j = run.waitForTick(until);
        run.keyUp(key);
        return j;
    };
    hold("Left", [](const json& j) { return j["myx"] == 6; });
    run.waitForTick([](const json& j) { return j["myx"] == 6 && j["mystep"] == 0; });
    hold("Up", [](const json& j) { return j["lblchr"] == "15"; });
    hold("z", [](const json& j) { return j["infostate"] == 1; });
    run.waitForTick([](const json& j) { return j["infostate"] == 4; });
    perf::ReferenceSleeper reference(kPanelMs);
    // The panel waits for a button: the hall rests meanwhile (no ticks), for this long.
    const double waitMs = std::max(3000.0, o.seconds * 500);
    std::this_thread::sleep_for(std::chrono::milliseconds((long long)waitMs));
    PanelPhase phase;
    phase.referenceIntervals = reference.stop();
    hold("x", [](const json& j) { return j["infostate"] == 51; });
    run.waitForTick([](const json& j) { return j["timer"] == "tim1"; });

    // Waiting, the panel rests; it ticks while it unfolds and folds.
    phase.panelIntervals = tickIntervals(run.records(), "tim2", [](const json&) { return true; });

    // With Z held throughout, every return to the walk opens the panel again at once and its
    // first poll launches; X folds it after each game.
    run.keyDown("z");
    for (int i = 0; i < o.launches; ++i) {
        run.waitFor([](const json& j) { return j["ev"] == "launch"; });
        run.keyDown("x");
        run.waitForTick([](const json& j) { return j["infostate"] == 51; });
        run.keyUp("x");
        if (i + 1 == o.launches) run.keyUp("z");
        run.waitForTick([](const json& j) { return j["timer"] == "tim1"; });
    }
    const perf::Memory m = run.memory();
    peak.hwmKb = std::max(peak.hwmKb, m.hwmKb);
    peak.rssKb = std::max(peak.rssKb, m.rssKb);
    const std::vector<json> all = run.records();
    run.stop();

    std::vector<long long> starts, exits;
    std::istringstream log(perf::slurp(run.dir() + "/perf-emulator.log"));
    std::string what;
    long long us;
    while (log >> what >> us) (what == "start" ? starts : exits).push_back(us);

    std::size_t n = 0;
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i]["ev"] != "launch") continue;
        if (n >= starts.size() || n >= exits.size()) break;
        long long setTen = -1, nextTick = -1;
        for (std::size_t k = i; k-- > 0;)
            if (all[k]["ev"] == "tick" && all[k]["infostate"] == 10) {
                setTen = all[k]["clock_us"];
                break;
            }
        // The launch step's own tick record follows the launch record; the tick after it is
        // the first one scheduled after the launch.
        int ticksSeen = 0;
        for (std::size_t k = i + 1; k < all.size() && nextTick < 0; ++k)
            if (all[k]["ev"] == "tick" && ++ticksSeen == 2) nextTick = all[k]["clock_us"];
        if (setTen < 0 || nextTick < 0) continue;
        phase.launches.toStartMs.push_back(double(starts[n] - setTen) / 1000);
        phase.launches.exitToReturnMs.push_back(double(all[i]["clock_us"].get<long long>() - exits[n]) / 1000);
        phase.launches.exitToTickMs.push_back(double(nextTick - exits[n]) / 1000);
        ++n;
    }
    return phase;
}

// --- Game list -------------------------------------------------------------------------

// The reading driver: reads one game list the way start-up does and says what it cost.
int readGameListChild(const char* path) {
    std::setlocale(LC_ALL, "");
    const long baseline = perf::memoryOf().rssKb;
    HallState hall;
    const long long t0 = perf::monotonicMicros();
    const GameListOutcome outcome = loadGameList(hall, path);
    const long long t1 = perf::monotonicMicros();
    std::printf("ms %.1f baseline_kb %ld hwm_kb %ld error %s title1 %s\n", double(t1 - t0) / 1000, baseline,
                perf::memoryOf().hwmKb, outcome.error.empty() ? "none" : "yes", hall.games[1].title.c_str());
    return outcome.error.empty() ? 0 : 1;
}

struct ListCost {
    double ms = NAN;
    long baselineKb = 0, hwmKb = 0;
};

ListCost readList(const Options& o, const std::string& file) {
    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error("pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    char* argv[] = {const_cast<char*>(o.self.c_str()), const_cast<char*>("--read-gamelist"),
                    const_cast<char*>(file.c_str()), nullptr};
    pid_t pid;
    const int rc = posix_spawn(&pid, o.self.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (rc != 0) throw std::runtime_error("cannot start the reading driver");
    std::string out;
    char buf[256];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) out.append(buf, std::size_t(n));
    close(fds[0]);
    int status;
    waitpid(pid, &status, 0);
    ListCost c;
    if (std::sscanf(out.c_str(), "ms %lf baseline_kb %ld hwm_kb %ld", &c.ms, &c.baselineKb, &c.hwmKb) != 3)
        throw std::runtime_error("the reading driver said: " + out);
    return c;
}

// 100 MB of game list: 20 games, then notes outside any block (with fewer than 30 games the
// reader cannot stop early and must read to the end), or one field that never ends.
std::string writeList(bool oneField) {
    const std::string path = "/tmp/keldora-perf-gamelist-" + std::to_string(getpid()) + (oneField ? "-field" : "") + ".dat";
    std::ofstream out(path, std::ios::binary);
    const std::size_t target = 100u << 20;
    std::string chunk;
    if (oneField) {
        chunk = "[GAME]\r\n" + std::string(1 << 20, 'a');
        for (std::size_t written = 0; written < target; written += chunk.size()) {
            out << chunk;
            chunk.assign(1 << 20, 'a');
        }
    } else {
        out << "[GAME]\r\n";
        for (int i = 1; i <= 20; ++i) out << "game" << i << ",\"Game number " << i << ", the sequel\"\r\n";
        out << "[END]\r\n";
        const std::string note = "note, \"a line outside the blocks, which the hall reads past\"\r\n";
        for (std::size_t written = 0; written < target; written += note.size()) out << note;
    }
    return path;
}

// --- The table -------------------------------------------------------------------------

Row periodRow(const std::string& name, const std::vector<double>& intervals, double nominal) {
    const perf::Periods p = perf::periods(intervals, nominal);
    return {name + " (" + std::to_string(p.count) + " periods)", "p99 within 1 ms of " + fixed(nominal, 0) + " ms",
            "mean " + fixed(p.meanMs, 2) + " ms, p99 dev " + fixed(p.p99DeviationMs, 2) + " ms, worst dev " +
                fixed(p.worstDeviationMs, 2) + " ms",
            p.p99DeviationMs <= 1.0};
}

void printTable(const std::vector<Row>& rows) {
    std::cout << "| Measure | Target | Measured | Met |\n|---|---|---|---|\n";
    for (const Row& r : rows)
        std::cout << "| " << r.measure << " | " << r.target << " | " << r.measured << " | " << (r.met ? "yes" : "**no**")
                  << " |\n";
}

// What the machine's own timing gives: the same statistics for a bare sleeper.
Row referenceRow(const std::string& name, const std::vector<double>& intervals, double nominal) {
    const perf::Periods p = perf::periods(intervals, nominal);
    return {name + " (" + std::to_string(p.count) + " periods)", "for comparison",
            "mean " + fixed(p.meanMs, 2) + " ms, p99 dev " + fixed(p.p99DeviationMs, 2) + " ms, worst dev " +
                fixed(p.worstDeviationMs, 2) + " ms",
            true};
}

int report(const Options& o) {
    const std::string loadBefore = loadAverage();
    std::vector<Row> rows;
    std::vector<FloorRow> beside;  // against the floor
    perf::Memory peak;
    auto wanted = [&](const char* part) { return o.only.empty() || o.only == part; };
    const bool withFloor = !o.floor.empty();

    if (wanted("frame")) {
        std::cerr << "perf: first frame, " << o.runs << (withFloor ? " runs each, beside the floor\n" : " runs\n");
        const FirstFrames f = firstFrames(o, peak);
        rows.push_back(firstFrameRow(o, f));
        if (withFloor) {
            const double k = perf::summarize(f.ms).median, fl = perf::summarize(f.floorMs).median;
            const double kc = perf::summarize(f.cpuMs).median, fc = perf::summarize(f.floorCpuMs).median;
            beside.push_back({"Exec to first presented frame, median of " + std::to_string(o.runs) + " interleaved runs",
                              fixed(k) + " ms", fixed(fl) + " ms", fixed(k / fl, 2), "≤ 1.25", k / fl <= 1.25});
            beside.push_back({"CPU used by the first frame (same runs, median)", fixed(kc) + " ms", fixed(fc) + " ms",
                              fixed(kc / fc, 2), "for comparison", true});
        }
    }

    if (wanted("floor") && withFloor) {
        std::cerr << "perf: standing beside the floor, without a trace\n";
        const Standing st = standingBesideFloor(o);
        const double k = st.keldoraMemory.rssKb / 1024.0, fl = st.floorMemory.rssKb / 1024.0;
        beside.push_back({"Resident memory standing (VmRSS, full hall, no trace)", fixed(k) + " MB", fixed(fl) + " MB",
                          fixed(k / fl, 2), "≤ 1.25", k / fl <= 1.25});
        const double kc = st.keldora.sched, fc = st.floor.sched;
        beside.push_back({"CPU standing, " + fixed(o.seconds, 0) + " s, both running at once, no trace",
                          fixed(kc, 2) + " %", fixed(fc, 2) + " %", fixed(kc / fc, 2), "≤ 1.2", kc / fc <= 1.2});
        // Standing, nothing moves: the hall's ticks stand still and nothing wakes it (the floor
        // ticks 25 times a second). A wake-up a second at most, for the display's own news.
        const long long kw = st.keldoraWakeUps, fw = st.floorWakeUps;
        beside.push_back({"Wake-ups standing, " + fixed(o.seconds, 0) +
                              " s (voluntary + involuntary context switches, all threads, /proc/PID/status)",
                          std::to_string(kw), std::to_string(fw), fw > 0 ? fixed(double(kw) / double(fw), 3) : "-",
                          "≤ 1 a second", double(kw) <= o.seconds});
    }

    if (wanted("scale")) {
        std::cerr << "perf: first frame and standing at 1x and --scale 2\n";
        addMagnifiedRows(rows, o, magnifiedBesideOnce(o, {"--scale", "2"}), "at --scale 2", FirstFrameGoal::Time, 1.1,
                         "within 10 % of 1x");
    }

    // Full screen fills the display it is given: the report runs this part alone, under a
    // display of its own size (scripts/perf-report.sh: 1920 x 1080).
    if (o.only == "fullscreen") {
        std::cerr << "perf: first frame and standing at 1x and in full screen\n";
        addMagnifiedRows(rows, o, magnifiedBesideOnce(o, {"--fullscreen"}), "in full screen", FirstFrameGoal::Cpu,
                         1.5, "at most 1.5 × 1x");
    }

    if (wanted("walk")) {
        std::cerr << "perf: standing and walking, without a trace\n";
        const CpuPhases bare = standAndWalk(o, false, peak);
        std::cerr << "perf: standing and walking, with the trace\n";
        const CpuPhases traced = standAndWalk(o, true, peak);
        rows.push_back({"CPU standing still, " + fixed(o.seconds, 0) + " s", "< 0.5 % of a core",
                        describe(bare.standing, traced.standing), bare.standing.sched < 0.5});
        rows.push_back({"CPU walking back and forth across the empty hall, " + fixed(o.seconds, 0) + " s",
                        "< 2 % of a core",
                        describe(bare.walking, traced.walking) + "; moving on " + fixed(100 * traced.movingShare, 0) +
                            " % of the ticks, " + std::to_string(traced.columnsReached) + " columns visited",
                        bare.walking.sched < 2 && traced.columnsReached >= 6});
        rows.push_back(periodRow("Walk tick period, standing and walking, but for the first pose change",
                                 traced.walkIntervals, kWalkMs));
        rows.push_back({"Walk tick period ending with the first pose change (the sprite sets are painted)",
                        "within 1 ms of 40 ms", fixed(traced.firstPoseChangeMs, 2) + " ms",
                        std::fabs(traced.firstPoseChangeMs - kWalkMs) <= 1});
        rows.push_back(referenceRow("Reference: a bare 40 ms sleeper in the driver, same time", traced.referenceIntervals,
                                    kWalkMs));
        auto traceCost = [&](const char* what, const CpuShare& without, const CpuShare& with) {
            rows.push_back({std::string("The trace's own cost, ") + what + " (CPU without and with KELDORA_TRACE)",
                            "for comparison",
                            fixed(without.sched, 2) + " % and " + fixed(with.sched, 2) + " %: " +
                                fixed(with.sched - without.sched, 2) + " % of a core for the trace",
                            true});
        };
        traceCost("standing", bare.standing, traced.standing);
        traceCost("walking", bare.walking, traced.walking);
        if (withFloor) {
            const perf::Periods p = perf::periods(traced.walkIntervals, kWalkMs);
            beside.push_back({"Walk tick p99 deviation", fixed(p.p99DeviationMs, 2) + " ms", "–", "–", "≤ 1 ms",
                              p.p99DeviationMs <= 1.0});
        }
    }

    if (wanted("panel")) {
        std::cerr << "perf: panel ticks and " << o.launches << " launches\n";
        const PanelPhase panel = panelAndLaunches(o, peak);
        rows.push_back(periodRow("Panel tick period, unfolding and folding", panel.panelIntervals, kPanelMs));
        rows.push_back(
            referenceRow("Reference: a bare 20 ms sleeper in the driver, same time", panel.referenceIntervals, kPanelMs));
        const perf::Summary toStart = perf::summarize(panel.launches.toStartMs);
        const perf::Summary toReturn = perf::summarize(panel.launches.exitToReturnMs);
        const perf::Summary toTick = perf::summarize(panel.launches.exitToTickMs);
        rows.push_back({"Launch: tick that sets state 10 to emulator start, median of " + std::to_string(toStart.count) +
                            " (overhead beyond the 20 ms tick)",
                        "overhead < 5 ms",
                        fixed(toStart.median, 2) + " ms (" + fixed(toStart.median - kPanelMs, 2) + " ms; worst " +
                            fixed(toStart.max - kPanelMs, 2) + " ms)",
                        toStart.max - kPanelMs < 5});
        rows.push_back({"Launch: emulator exit to next panel tick, median (overhead beyond the 20 ms tick; exit to "
                        "launch step's return)",
                        "overhead < 5 ms",
                        fixed(toTick.median, 2) + " ms (" + fixed(toTick.median - kPanelMs, 2) + " ms; worst " +
                            fixed(toTick.max - kPanelMs, 2) + " ms; return " + fixed(toReturn.median, 2) + " ms)",
                        toTick.max - kPanelMs < 5});
    }

    if (wanted("frame") || wanted("walk") || wanted("panel"))
        rows.push_back({"Resident memory, highest of all runs above (VmHWM / VmRSS)", "< 40 MB",
                        fixed(peak.hwmKb / 1024.0) + " MB / " + fixed(peak.rssKb / 1024.0) + " MB",
                        peak.hwmKb < 40 * 1024});

    if (wanted("list")) {
        std::cerr << "perf: game lists of 100 MB\n";
        for (bool oneField : {false, true}) {
            const std::string file = writeList(oneField);
            const ListCost c = readList(o, file);
            std::remove(file.c_str());
            rows.push_back({std::string("Reading a 100 MB game list (") +
                                (oneField ? "one endless field" : "20 games, then notes to the end") + "): time, peak resident",
                            "< 1 s, < 20 MB",
                            fixed(c.ms, 0) + " ms, " + fixed(c.hwmKb / 1024.0) + " MB (" +
                                fixed((c.hwmKb - c.baselineKb) / 1024.0) + " MB above the driver's own)",
                            c.ms < 1000 && c.hwmKb < 20 * 1024});
        }
    }

    std::cout << "Load average (1, 5, 15 min) before: " << loadBefore << "; after: " << loadAverage() << "; "
              << std::thread::hardware_concurrency() << " cores\n\n";
    printTable(rows);
    if (!beside.empty()) {
        std::cout << "\nAgainst the floor (" << o.floor << "), measured in the same runs:\n\n"
                  << "| Measure | keldora | floor | ratio | goal | Met |\n|---|---|---|---|---|---|\n";
        for (const FloorRow& r : beside)
            std::cout << "| " << r.measure << " | " << r.keldora << " | " << r.floor << " | " << r.ratio << " | "
                      << r.goal << " | " << (r.met ? "yes" : "**no**") << " |\n";
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--read-gamelist") == 0) return readGameListChild(argv[2]);
    Options o;
    o.self = std::filesystem::read_symlink("/proc/self/exe").string();
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i], value = argv[i + 1];
        if (flag == "--binary") o.binary = value;
        else if (flag == "--emulator") o.emulator = value;
        else if (flag == "--floor") o.floor = value;
        else if (flag == "--runs") o.runs = std::stoi(value);
        else if (flag == "--seconds") o.seconds = std::stod(value);
        else if (flag == "--launches") o.launches = std::stoi(value);
        else if (flag == "--only") o.only = value;
        else {
            std::cerr << "perf_report: unknown option " << flag << "\n";
            return 2;
        }
    }
    if (o.binary.empty() || o.emulator.empty()) {
        std::cerr << "usage: perf_report --binary KELDORA --emulator PERF_EMULATOR [--floor FLOOR] [--runs N] "
                     "[--seconds S] [--launches N] [--only frame|floor|scale|fullscreen|walk|panel|list]\n";
        return 2;
    }
    try {
        // The program starts in its hall folder, so its path must not depend on ours.
        o.binary = std::filesystem::absolute(o.binary).string();
        o.emulator = std::filesystem::absolute(o.emulator).string();
        if (!o.floor.empty()) o.floor = std::filesystem::absolute(o.floor).string();
        return report(o);
    } catch (const std::exception& e) {
        std::cerr << "perf_report: " << e.what() << "\n";
        return 1;
    }
}
