#include "support/hall_run.h"

#include "support/x_windows.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string_view>
#include <thread>

extern char** environ;

namespace kit {

namespace {

long long monotonicMicros() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (long long)t.tv_sec * 1000000 + t.tv_nsec / 1000;
}

// The exit status of a waited-for process, or -signal.
int statusOf(int waitStatus) { return WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : -WTERMSIG(waitStatus); }

int reap(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> p;
    for (auto& s : strings) p.push_back(s.data());
    p.push_back(nullptr);
    return p;
}

}  // namespace

HallFiles HallFiles::example() {
    HallFiles f;
    f.map = slurp(std::string(KELDORA_SOURCE_DIR) + "/example/KELDORA.MAP");
    f.gameList = slurp(std::string(KELDORA_SOURCE_DIR) + "/example/KELDORA.dat");
    return f;
}

std::vector<std::string> changedEnvironment(const std::vector<std::string>& changes) {
    auto nameOf = [](std::string_view v) { return v.substr(0, v.find('=')); };
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const bool changed = std::any_of(changes.begin(), changes.end(),
                                         [&](const std::string& c) { return nameOf(c) == nameOf(*e); });
        if (!changed) env.emplace_back(*e);
    }
    for (const std::string& c : changes)
        if (c.find('=') != std::string::npos) env.push_back(c);
    return env;
}

int run(const std::vector<std::string>& argv) {
    std::vector<std::string> args = argv;
    std::vector<char*> argp = pointers(args);
    pid_t pid;
    if (posix_spawnp(&pid, argp[0], nullptr, nullptr, argp.data(), environ) != 0) return -1;
    const int status = reap(pid);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

Outcome runCaptured(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                    const std::string& directory, const std::string& errorTo) {
    const ScratchDir outputs("keldora-run");
    std::vector<std::string> env = changedEnvironment(environment);
    std::vector<char*> envp = pointers(env);
    std::vector<std::string> args = argv;
    std::vector<char*> argp = pointers(args);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
    posix_spawn_file_actions_addopen(&actions, 1, outputs.file("out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (errorTo.empty())
        posix_spawn_file_actions_addopen(&actions, 2, outputs.file("err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    else
        posix_spawn_file_actions_addopen(&actions, 2, errorTo.c_str(), O_WRONLY | O_NOCTTY, 0);
    Outcome o;
    pid_t pid;
    if (posix_spawnp(&pid, argp[0], &actions, nullptr, argp.data(), envp.data()) == 0) o.status = statusOf(reap(pid));
    posix_spawn_file_actions_destroy(&actions);
    o.out = slurp(outputs.file("out"));
    o.err = slurp(outputs.file("err"));
    return o;
}

bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    const auto until = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

HallRun::HallRun(const std::string& binary, const HallFiles& files, const RunOptions& options)
    : dir_(folder_.path()), ownGroup_(options.ownProcessGroup) {
    if (files.map) folder_.write("KELDORA.MAP", *files.map);
    if (files.gameList) folder_.write("KELDORA.dat", *files.gameList);
    if (files.emulator)
        folder_.write("mame32p.exe", *files.emulator, 0755);
    else if (!files.emulatorFile.empty())
        folder_.write("mame32p.exe", slurp(files.emulatorFile), 0755);
    else if (files.recordingEmulator)
        folder_.write("mame32p.exe", "#!/bin/sh\nprintf '%s\\n' \"$@\" > args.txt\npwd > cwd.txt\n", 0755);
    for (const HallFiles::Link& link : files.links) {
        const std::string name = folder_.file(link.name);
        const int made = link.hard ? ::link(folder_.file(link.target).c_str(), name.c_str())
                                   : ::symlink(link.target.c_str(), name.c_str());
        if (made != 0) throw std::runtime_error("cannot make " + name);
    }
    if (files.prepare) files.prepare(folder_);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions,
                                         files.workingDirectory.empty() ? dir_.c_str() : files.workingDirectory.c_str());
    posix_spawn_file_actions_addopen(&actions, 1, (dir_ + "/stdout.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int stderrPipe[2] = {-1, -1};
    if ((options.stderrReaderGone || options.stderrNeverRead) && pipe2(stderrPipe, O_CLOEXEC) == 0) {
        if (options.stderrNeverRead)
            unreadStderr_ = stderrPipe[0];
        else
            close(stderrPipe[0]);
        posix_spawn_file_actions_adddup2(&actions, stderrPipe[1], 2);
    } else {
        posix_spawn_file_actions_addopen(&actions, 2, (dir_ + "/stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    }
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    if (ownGroup_) {
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
        posix_spawnattr_setpgroup(&attributes, 0);
    }
    if (!options.terminal.empty()) {
        // A session leader without a terminal takes the first one it opens as its own.
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
        posix_spawn_file_actions_addopen(&actions, 0, options.terminal.c_str(), O_RDWR, 0);
    }
    std::vector<std::string> changes = options.environment;
    // The launch log goes into the run's own folder, and the settings are looked for there
    // (not in the user's own), unless the test says where.
    const std::pair<std::string, std::string> ownFolders[] = {{"XDG_STATE_HOME", "/state"}, {"XDG_CONFIG_HOME", "/config"}};
    for (const auto& [name, folder] : ownFolders)
        if (std::none_of(changes.begin(), changes.end(), [&](const std::string& c) { return c.starts_with(name); }))
            changes.push_back(name + "=" + dir_ + folder);
    changes.push_back(options.withoutTrace ? "KELDORA_TRACE" : "KELDORA_TRACE=" + options.trace.value_or(dir_ + "/trace.jsonl"));
    std::vector<std::string> env = changedEnvironment(changes);
    std::vector<char*> envp = pointers(env);
    std::vector<std::string> args{binary};
    for (std::string a : files.arguments) {
        if (const std::size_t at = a.find("@HALL@"); at != std::string::npos) a.replace(at, 6, dir_);
        args.push_back(a);
    }
    std::vector<char*> argv = pointers(args);
    pid_t pid = -1;
    spawnedAt_ = monotonicMicros();
    const int rc = posix_spawn(&pid, binary.c_str(), &actions, &attributes, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (stderrPipe[1] >= 0) close(stderrPipe[1]);
    pid_ = rc == 0 ? pid : -1;
}

HallRun::~HallRun() {
    kill();
    if (unreadStderr_ >= 0) close(unreadStderr_);
}

void HallRun::kill() {
    if (pid_ > 0 && !status_) {
        ::kill(ownGroup_ ? -pid_ : pid_, SIGKILL);
        status_ = statusOf(reap(pid_));
    }
}

void HallRun::stop() {
    if (pid_ <= 0) return;
    if (!status_) {
        ::kill(pid_, SIGTERM);
        status_ = statusOf(reap(pid_));
    }
    if (ownGroup_) ::kill(-pid_, SIGKILL);  // anything it left behind
}

const std::vector<json>& HallRun::records() {
    std::ifstream in(dir_ + "/trace.jsonl", std::ios::binary);
    in.seekg(std::streamoff(traceOffset_));
    const std::string chunk((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::size_t start = 0;
    for (std::size_t nl; (nl = chunk.find('\n', start)) != std::string::npos; start = nl + 1) {
        json j = json::parse(chunk.substr(start, nl - start), nullptr, false);
        if (!j.is_discarded()) records_.push_back(std::move(j));
    }
    traceOffset_ += start;
    return records_;
}

std::optional<json> HallRun::waitFor(const std::function<bool(const json&)>& match, std::chrono::milliseconds timeout) {
    const auto until = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        // Whether it still ran before the trace was read: if not, the trace is complete.
        const bool ran = running();
        const std::vector<json>& all = records();
        for (std::size_t i = cursor_; i < all.size(); ++i)
            if (match(all[i])) {
                cursor_ = i + 1;
                return all[i];
            }
        if (!ran || std::chrono::steady_clock::now() > until) return std::nullopt;
        std::this_thread::sleep_for(2ms);
    }
}

std::optional<json> HallRun::waitForTick(const std::function<bool(const json&)>& match,
                                         std::chrono::milliseconds timeout) {
    return waitFor([&](const json& j) { return j.value("ev", "") == "tick" && match(j); }, timeout);
}

std::string HallRun::lastRecord() { return records().empty() ? std::string("none") : records().back().dump(); }

unsigned long HallRun::window(std::chrono::milliseconds timeout) {
    if (window_) return window_;
    const auto until = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        window_ = x::findTopLevel([this](unsigned long w) { return x::cardinalProperty(w, "_NET_WM_PID") == pid_; });
        if (window_ || !running() || std::chrono::steady_clock::now() >= until) return window_;
        std::this_thread::sleep_for(10ms);
    }
}

void HallRun::keyDown(const std::string& key) { x::typeInto(window(), {{key, true}}); }

void HallRun::keyUp(const std::string& key) { x::sendKeys({{key, false}}); }

bool HallRun::running() {
    if (status_ || pid_ <= 0) return false;
    int status;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
        status_ = statusOf(status);
        return false;
    }
    return true;
}

std::optional<int> HallRun::waitExit(std::chrono::milliseconds timeout) {
    waitUntil([this] { return !running(); }, timeout);
    return status_;
}

bool HallRun::stderrShows(const std::string& text, std::chrono::milliseconds timeout) const {
    return waitUntil([&] { return stderrText().find(text) != std::string::npos; }, timeout);
}

}  // namespace kit
