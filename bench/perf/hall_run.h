// One run of the real keldora binary for the performance report: a hall folder of its own,
// the trace read as it grows, keys held with xdotool, and the process's CPU time and memory
// read from /proc. Needs an X display (scripts/with-display.sh gives one).
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

// X11's macros (None, Bool, Status) stay out of everything above.
#include <X11/Xlib.h>

extern char** environ;

namespace perf {

using nlohmann::json;
using namespace std::chrono_literals;

// The clock the trace's clock_us and the stand-in emulator use.
inline long long monotonicMicros() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (long long)t.tv_sec * 1000000 + t.tv_nsec / 1000;
}

inline std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Runs a program (no shell) and returns its exit status, -1 when it could not run.
inline int runProgram(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid;
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return -1;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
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

// Resident memory in kB, from /proc/PID/status.
struct Memory {
    long hwmKb = 0;
    long rssKb = 0;
};

// CPU time used by a whole process so far.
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

inline Memory memoryOf(pid_t pid) {
    Memory m;
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("VmHWM:", 0) == 0) m.hwmKb = std::stol(line.substr(6));
        if (line.rfind("VmRSS:", 0) == 0) m.rssKb = std::stol(line.substr(6));
    }
    return m;
}

class HallRun {
public:
    HallRun(const std::string& binary, const HallSetup& setup) {
        char tmpl[] = "/tmp/keldora-perf-XXXXXX";
        if (!mkdtemp(tmpl)) throw std::runtime_error("cannot make a hall folder");
        dir_ = tmpl;
        try {
            start(binary, setup);
        } catch (...) {
            std::error_code ec;
            std::filesystem::remove_all(dir_, ec);  // no destructor runs for a constructor that throws
            throw;
        }
    }

    ~HallRun() {
        if (!ended_ && pid_ > 0) {
            kill(pid_, SIGKILL);
            int status;
            waitpid(pid_, &status, 0);
        }
        if (display_) XCloseDisplay(display_);
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    HallRun(const HallRun&) = delete;
    HallRun& operator=(const HallRun&) = delete;

    long long spawnedAt() const { return spawnedAt_; }
    int pid() const { return pid_; }
    const std::string& dir() const { return dir_; }

    // Every trace record read so far, after reading whatever has been added.
    const std::vector<json>& records() {
        std::ifstream in(dir_ + "/trace.jsonl", std::ios::binary);
        in.seekg(std::streamoff(traceOffset_));
        std::string chunk((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::size_t start = 0;
        for (std::size_t nl; (nl = chunk.find('\n', start)) != std::string::npos; start = nl + 1) {
            json j = json::parse(chunk.substr(start, nl - start), nullptr, false);
            if (!j.is_discarded()) records_.push_back(std::move(j));
        }
        traceOffset_ += start;  // a line still being written is read next time
        return records_;
    }

    // Waits for a record after the last one returned here; throws on time-out.
    json waitFor(const std::function<bool(const json&)>& match, std::chrono::milliseconds timeout = 10s) {
        const auto until = std::chrono::steady_clock::now() + timeout;
        for (;;) {
            const std::vector<json>& all = records();
            for (std::size_t i = cursor_; i < all.size(); ++i)
                if (match(all[i])) {
                    cursor_ = i + 1;
                    return all[i];
                }
            if (std::chrono::steady_clock::now() > until)
                throw std::runtime_error("no matching trace record; last: " + (all.empty() ? "none" : all.back().dump()) +
                                         "; stderr: " + slurp(dir_ + "/stderr.txt"));
            if (!alive()) throw std::runtime_error("keldora ended early; stderr: " + slurp(dir_ + "/stderr.txt"));
            std::this_thread::sleep_for(2ms);
        }
    }
    json waitForTick(const std::function<bool(const json&)>& match, std::chrono::milliseconds timeout = 10s) {
        return waitFor([&](const json& j) { return j.value("ev", "") == "tick" && match(j); }, timeout);
    }

    // Finds the program's window and gives it the keyboard focus.
    void focus(std::chrono::milliseconds timeout = 10s) {
        if (!display_) display_ = XOpenDisplay(nullptr);
        if (!display_) throw std::runtime_error("no X display");
        const auto until = std::chrono::steady_clock::now() + timeout;
        while (!window_) {
            window_ = findWindow();
            if (window_) break;
            if (std::chrono::steady_clock::now() > until) throw std::runtime_error("the window never appeared");
            std::this_thread::sleep_for(5ms);
        }
        XSetInputFocus(display_, window_, RevertToParent, CurrentTime);
        XSync(display_, False);
    }

    void keyDown(const std::string& key) {
        focus();
        runProgram({"xdotool", "keydown", key});
    }
    void keyUp(const std::string& key) { runProgram({"xdotool", "keyup", key}); }

    CpuTime cpu() const { return cpuOf(pid_); }
    Memory memory() const { return memoryOf(pid_); }

    bool alive() {
        if (ended_) return false;
        int status;
        if (waitpid(pid_, &status, WNOHANG) == pid_) ended_ = true;
        return !ended_;
    }

    // Ends the program the way a terminal would (SIGTERM) and waits for it.
    void stop() {
        if (ended_ || pid_ <= 0) return;
        kill(pid_, SIGTERM);
        int status;
        waitpid(pid_, &status, 0);
        ended_ = true;
    }

private:
    // Fills the hall folder and starts the program in it.
    void start(const std::string& binary, const HallSetup& setup) {
        if (setup.map) std::ofstream(dir_ + "/KELDORA.MAP", std::ios::binary) << *setup.map;
        std::ofstream(dir_ + "/KELDORA.dat", std::ios::binary) << setup.gameList;
        if (!setup.emulator.empty()) {
            std::filesystem::copy_file(setup.emulator, dir_ + "/mame32p.exe");
            chmod((dir_ + "/mame32p.exe").c_str(), 0755);
        }

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addchdir_np(&actions, dir_.c_str());
        posix_spawn_file_actions_addopen(&actions, 1, (dir_ + "/stdout.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, (dir_ + "/stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e)
            if (std::string_view(*e).rfind("KELDORA_TRACE=", 0) != 0) env.emplace_back(*e);
        if (setup.trace) env.push_back("KELDORA_TRACE=" + dir_ + "/trace.jsonl");
        std::vector<char*> envp;
        for (auto& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        std::vector<char*> argv{const_cast<char*>(binary.c_str())};
        for (const std::string& option : setup.options) argv.push_back(const_cast<char*>(option.c_str()));
        argv.push_back(nullptr);
        spawnedAt_ = monotonicMicros();
        const int rc = posix_spawn(&pid_, binary.c_str(), &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        if (rc != 0) throw std::runtime_error("cannot start " + binary);
    }

    Window findWindow() {
        const Atom pidAtom = XInternAtom(display_, "_NET_WM_PID", False);
        Window root, parent, *children = nullptr;
        unsigned int n = 0;
        Window found = 0;
        if (XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &n)) {
            for (unsigned i = 0; i < n && !found; ++i) {
                XWindowAttributes a;
                if (!XGetWindowAttributes(display_, children[i], &a) || a.map_state != IsViewable) continue;
                Atom type;
                int format;
                unsigned long count, after;
                unsigned char* data = nullptr;
                if (XGetWindowProperty(display_, children[i], pidAtom, 0, 1, False, AnyPropertyType, &type, &format,
                                       &count, &after, &data) == Success &&
                    data && count == 1 && format == 32 && *reinterpret_cast<long*>(data) == pid_)
                    found = children[i];
                if (data) XFree(data);
            }
            if (children) XFree(children);
        }
        return found;
    }

    std::string dir_;
    pid_t pid_ = -1;
    bool ended_ = false;
    long long spawnedAt_ = 0;
    std::size_t traceOffset_ = 0;
    std::vector<json> records_;
    std::size_t cursor_ = 0;
    Display* display_ = nullptr;
    Window window_ = 0;
};

}  // namespace perf
