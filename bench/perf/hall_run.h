// One run of the real keldora binary for the performance report: the test kit's run (a hall
// folder of its own, the trace read as it grows, keys held with xdotool (the end-to-end tests send theirs through XTest)) with the process's
// CPU time and memory read from /proc. A wait that fails throws. Needs an X display
// (scripts/with-display.sh gives one).
#pragma once

#include <time.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>

#include "support/hall_run.h"
#include "support/process_memory.h"
#include "support/process_wake_ups.h"

namespace perf {

using kit::json;
using kit::Memory;
using kit::memoryOf;
using kit::wakeUpsOf;
using kit::slurp;
using namespace std::chrono_literals;

// The clock the trace's clock_us and the stand-in emulator use.
inline long long monotonicMicros() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (long long)t.tv_sec * 1000000 + t.tv_nsec / 1000;
}

struct HallSetup {
    std::optional<std::string> map;  // unset: no map file
    std::string gameList = "[GAME],gridlee,Gridlee,[END]\r\n";
    std::string emulator;            // a program copied in as mame32p.exe, or none
    bool trace = true;
    std::vector<std::string> options;  // command-line options after the program's name
};

// CPU time used by the whole process so far, in seconds: from /proc/PID/stat (utime + stime,
// in clock ticks) and, finer, the sum of its threads' run time in /proc/PID/task/*/schedstat.
struct CpuTime {
    double statSeconds = 0;
    double schedSeconds = 0;
};

inline CpuTime cpuOf(pid_t pid) {
    CpuTime t;
    // Fields 14 and 15 of stat, counted after the command name's closing parenthesis.
    const std::string stat = slurp("/proc/" + std::to_string(pid) + "/stat");
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string field;
    unsigned long long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && (fields >> field); ++i) {
        if (i == 14) utime = std::stoull(field);
        if (i == 15) stime = std::stoull(field);
    }
    t.statSeconds = double(utime + stime) / double(sysconf(_SC_CLK_TCK));
    std::error_code ec;
    for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", ec)) {
        unsigned long long ns = 0;
        std::ifstream(task.path() / "schedstat") >> ns;
        t.schedSeconds += double(ns) / 1e9;
    }
    return t;
}

class HallRun : public kit::HallRun {
public:
    HallRun(const std::string& binary, const HallSetup& setup)
        : kit::HallRun(binary,
                       kit::HallFiles{.map = setup.map, .gameList = setup.gameList, .recordingEmulator = false,
                                      .emulatorFile = setup.emulator, .arguments = setup.options},
                       kit::RunOptions{.withoutTrace = !setup.trace}) {
        if (!started()) throw std::runtime_error("cannot start " + binary);
    }

    // Waits for a record after the last one returned here; throws on time-out.
    json waitFor(const std::function<bool(const json&)>& match, std::chrono::milliseconds timeout = 10s) {
        if (std::optional<json> found = kit::HallRun::waitFor(match, timeout)) return *found;
        throw std::runtime_error(std::string(running() ? "no matching trace record" : "keldora ended early") +
                                 "; last: " + lastRecord() + "; stderr: " + stderrText());
    }
    json waitForTick(const std::function<bool(const json&)>& match, std::chrono::milliseconds timeout = 10s) {
        return waitFor([&](const json& j) { return j.value("ev", "") == "tick" && match(j); }, timeout);
    }

    // Finds the program's window (keys go to it).
    void focus(std::chrono::milliseconds timeout = 10s) {
        if (!window(timeout)) throw std::runtime_error("the window never appeared");
    }

    CpuTime cpu() const { return cpuOf(pid()); }
    long long wakeUps() const { return wakeUpsOf(pid()); }
    Memory memory() const { return memoryOf(pid()); }
    bool alive() { return running(); }
};

}  // namespace perf
