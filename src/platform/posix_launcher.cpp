#include "platform/posix_launcher.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "panel/error_output_tail.h"
#include "panel/game_report.h"
#include "platform/crash_signals.h"
#include "platform/error_pass_on.h"
#include "platform/launch_log_file.h"
#include "platform/process_spawn.h"
#include "platform/terminal_foreground.h"
#include "platform/unique_fd.h"

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;

// Without a process descriptor the end of the child is noticed at most this late.
constexpr int kPollingMs = 2;
// How often the rest of an ended game's process group is looked for.
constexpr int kGroupPollingMs = 10;
// How long killed processes may take to go.
constexpr std::chrono::milliseconds kKilledGoWithin{1000};
// How often the hall is told the time that passed while a game runs (it reads its buttons
// then): as often as the walk tick reads them.
constexpr std::chrono::milliseconds kTimeToldEvery{40};

// The read end of the game's standard error: what comes is passed on to the front end's own
// standard error at once (as far as that takes it: the game is read on, whoever reads the
// front end's) and its end kept.
class ErrorStream {
public:
    // Without a pipe (none could be made) the game writes on the front end's standard error
    // itself, and nothing is kept.
    ErrorStream() {
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC) != 0) return;
        read_ = std::make_unique<UniqueFd>(ends[0]);
        write_ = std::make_unique<UniqueFd>(ends[1]);
        ::fcntl(ends[0], F_SETFL, ::fcntl(ends[0], F_GETFL) | O_NONBLOCK);
    }

    // The end the child writes to; -1: none.
    int childEnd() const { return write_ ? write_->get() : -1; }
    // Once the child has it, the front end keeps no writing end, so the end of the game's
    // output is seen.
    void started() { write_.reset(); }
    // The end to poll; -1 once the stream has ended.
    int fd() const { return read_ ? read_->get() : -1; }

    // Takes what is there now without waiting.
    void drain() {
        char buffer[4096];
        while (read_) {
            const ssize_t n = ::read(read_->get(), buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0 && errno == EAGAIN) return;
            if (n <= 0) {
                read_.reset();  // ended (or broken)
                return;
            }
            passOn_.write(buffer, std::size_t(n));
            tail_.add(std::string_view(buffer, std::size_t(n)));
        }
    }

    std::string text() const { return tail_.text(); }
    // Once the game's output has all been read: the bytes the front end's standard error did
    // not take, told there if it takes the note now.
    std::size_t finish() {
        passOn_.finish();
        return passOn_.dropped();
    }

private:
    std::unique_ptr<UniqueFd> read_, write_;
    ErrorPassOn passOn_;
    ErrorOutputTail tail_;
};

// A started child, reaped exactly once: by the end of the launch, or, should a hook throw out
// of the wait, by the destructor, so no zombie is ever left behind. Until it is reaped its
// process id, and so its process group's, cannot be taken by another process.
class Child {
public:
    explicit Child(pid_t pid) : pid_(pid) {}
    ~Child() {
        if (!reaped_) reap();
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    pid_t pid() const { return pid_; }

    // Whether the child has ended; it is not reaped yet.
    bool hasEnded() {
        while (!ended_) {
            siginfo_t info{};
            if (::waitid(P_PID, id_t(pid_), &info, WEXITED | WNOHANG | WNOWAIT) == 0) {
                ended_ = info.si_pid == pid_;
                return ended_;
            }
            if (errno == EINTR) continue;
            ended_ = reaped_ = true;  // ECHILD: reaped elsewhere (SIGCHLD ignored)
        }
        return true;
    }

    // Waits for the child to end and reaps it.
    void reap() {
        while (!reaped_) {
            int status = 0;
            const pid_t r = ::waitpid(pid_, &status, 0);
            if (r < 0 && errno == EINTR) continue;
            if (r == pid_) status_ = status;
            ended_ = reaped_ = true;
        }
    }

    // The wait status; empty when somebody else reaped the child (SIGCHLD ignored).
    const std::optional<int>& status() const { return status_; }

private:
    pid_t pid_;
    bool ended_ = false;
    bool reaped_ = false;
    std::optional<int> status_;
};

// Whether any process of `group` but `except` is still running (a zombie has ended).
bool othersRunningIn(pid_t group, pid_t except) {
    DIR* proc = ::opendir("/proc");
    if (!proc) return false;
    bool found = false;
    while (const dirent* entry = ::readdir(proc)) {
        char* end = nullptr;
        const long pid = std::strtol(entry->d_name, &end, 10);
        if (*end != '\0' || pid <= 0 || pid == except) continue;
        char path[64];
        std::snprintf(path, sizeof path, "/proc/%ld/stat", pid);
        std::FILE* f = std::fopen(path, "re");
        if (!f) continue;
        char line[1024];
        const bool got = std::fgets(line, sizeof line, f) != nullptr;
        std::fclose(f);
        if (!got) continue;
        // pid (name) state ppid pgrp …; the name may itself hold parentheses.
        const char* close = std::strrchr(line, ')');
        char state = 0;
        long parent = 0, itsGroup = 0;
        if (close && std::sscanf(close + 1, " %c %ld %ld", &state, &parent, &itsGroup) == 3 &&
            itsGroup == group && state != 'Z' && state != 'X') {
            found = true;
            break;
        }
    }
    ::closedir(proc);
    return found;
}

// The wait for a started child, keeping the display answered meanwhile.
class Wait {
public:
    enum class Woke { Ended, StopAsked, Held, TimeUp };

    Wait(Child& child, ErrorStream& errors, const LaunchHooks& hooks, PosixLauncher::WaitMode mode)
        : child_(child),
          errors_(errors),
          hooks_(hooks),
          processFd_(mode == PosixLauncher::WaitMode::ProcessFd ? openProcessFd(child.pid()) : -1),
          displayFd_(hooks.serviceDisplay ? hooks.displayFd : -1) {}

    // Until the child has ended, `deadline` has passed, or (with `stoppable`) the program is
    // asked to end or the player has held the buttons that leave a game.
    Woke until(std::optional<Clock::time_point> deadline, bool stoppable, int pollingMs = kPollingMs) {
        const int stopFd = stoppable ? hooks_.stopFd : -1;
        const bool tellTime = stoppable && hooks_.timePassed;
        for (;;) {
            if (child_.hasEnded()) return Woke::Ended;
            int timeout = processFd_.get() >= 0 ? -1 : pollingMs;
            if (deadline) {
                const auto left = std::chrono::ceil<std::chrono::milliseconds>(*deadline - Clock::now()).count();
                if (left <= 0) return Woke::TimeUp;
                timeout = timeout < 0 ? int(left) : std::min<int>(timeout, int(left));
            }
            if (tellTime) {
                if (Clock::now() >= timeDue_) {
                    if (leaveAsked()) return Woke::Held;
                    // Telling may have read the display's news (a close, the window destroyed),
                    // which the connection then no longer shows as readable.
                    if (hooks_.closeRequested && hooks_.closeRequested()) return Woke::StopAsked;
                    timeDue_ = Clock::now() + kTimeToldEvery;
                }
                const auto left = std::max<long long>(
                    0, std::chrono::ceil<std::chrono::milliseconds>(timeDue_ - Clock::now()).count());
                timeout = timeout < 0 ? int(left) : std::min<int>(timeout, int(left));
            }
            pollfd fds[4];
            nfds_t count = 0;
            int childAt = -1, displayAt = -1, stopAt = -1, errorsAt = -1;
            if (errors_.fd() >= 0) {
                errorsAt = int(count);
                fds[count++] = pollfd{errors_.fd(), POLLIN, 0};
            }
            if (processFd_.get() >= 0) {
                childAt = int(count);
                fds[count++] = pollfd{processFd_.get(), POLLIN, 0};
            }
            if (displayFd_ >= 0) {
                displayAt = int(count);
                fds[count++] = pollfd{displayFd_, POLLIN, 0};
            }
            if (stopFd >= 0) {
                stopAt = int(count);
                fds[count++] = pollfd{stopFd, POLLIN, 0};
            }
            if (::poll(fds, count, timeout) < 0) {
                if (errno == EINTR || errno == EAGAIN) continue;
                processFd_.reset();  // cannot poll at all: look every few milliseconds
                displayFd_ = -1;
                ::poll(nullptr, 0, pollingMs);
                continue;
            }
            if (errorsAt >= 0 && fds[errorsAt].revents) errors_.drain();
            if (childAt >= 0 && (fds[childAt].revents & (POLLERR | POLLNVAL)))
                processFd_.reset();  // a descriptor that cannot be polled: poll with a timeout
            if (stopAt >= 0 && (fds[stopAt].revents & POLLIN)) return Woke::StopAsked;
            if (displayAt >= 0) {
                const short events = fds[displayAt].revents;
                // A connection that broke is serviced once more, so the display's loss is noticed.
                if (events & (POLLIN | POLLERR | POLLHUP)) hooks_.serviceDisplay();
                if (events & (POLLERR | POLLHUP | POLLNVAL)) displayFd_ = -1;  // polling it would only spin
                if ((events & (POLLIN | POLLERR | POLLHUP)) && stoppable && hooks_.closeRequested &&
                    hooks_.closeRequested())
                    return Woke::StopAsked;
            }
        }
    }

private:
    // Tells the hall the time since it was last told: whether the player asks to leave the game.
    bool leaveAsked() {
        // Whole milliseconds are told, and what is left of one is told the next time.
        const Clock::time_point now = Clock::now();
        if (!toldAt_) toldAt_ = now;
        const auto passed = std::chrono::duration_cast<std::chrono::milliseconds>(now - *toldAt_);
        *toldAt_ += passed;
        return hooks_.timePassed(passed.count());
    }

    Child& child_;
    ErrorStream& errors_;
    const LaunchHooks& hooks_;
    UniqueFd processFd_;
    int displayFd_;
    std::optional<Clock::time_point> toldAt_;
    Clock::time_point timeDue_{};
};

// Ends the game and everything it started: SIGTERM to its process group (and SIGCONT, so a
// stopped process gets it now); SIGKILL to what is left once the grace period is over; then
// waits (a little) until all of it is gone. The child may have ended already. It is not reaped
// afterwards, so the group's number stays its own throughout.
void endGroup(Wait& wait, Child& child, std::chrono::milliseconds grace) {
    const pid_t group = child.pid();
    ::killpg(group, SIGTERM);
    ::killpg(group, SIGCONT);
    const Clock::time_point deadline = Clock::now() + grace;
    if (wait.until(deadline, false) == Wait::Woke::Ended) {
        while (othersRunningIn(group, group) && Clock::now() < deadline) ::poll(nullptr, 0, kGroupPollingMs);
    }
    ::killpg(group, SIGKILL);
    wait.until(Clock::now() + kKilledGoWithin, false);
    const Clock::time_point goneBy = Clock::now() + kKilledGoWithin;
    while (othersRunningIn(group, group) && Clock::now() < goneBy) ::poll(nullptr, 0, kGroupPollingMs);
}

// The folder a relative `file` is looked for in.
std::string folderOf(const std::string& file, const std::string& directory) {
    std::error_code ignored;
    const std::filesystem::path base = directory.empty() ? std::filesystem::current_path(ignored)
                                                         : std::filesystem::absolute(directory, ignored);
    std::string folder = (base / file).parent_path().lexically_normal().string();
    if (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

// The folder the game runs in.
std::string workingFolder(const std::string& directory) {
    std::error_code ignored;
    return (directory.empty() ? std::filesystem::current_path(ignored) : std::filesystem::absolute(directory, ignored))
        .lexically_normal()
        .string();
}

// `file` as seen from here.
std::string pathOf(const std::string& file, const std::string& directory) {
    return directory.empty() || file.starts_with('/') ? file : directory + "/" + file;
}

// Why `file` could not be started, as a person would put it: a folder in the program's place
// is not a matter of permission.
std::string reasonFor(int err, const std::string& file, const std::string& directory) {
    struct stat status {};
    if (err == EACCES && ::stat(pathOf(file, directory).c_str(), &status) == 0 && S_ISDIR(status.st_mode))
        return "is a folder";
    return std::generic_category().message(err);
}

// Where it was looked for, and, when the file is there after all, what else is missing.
std::string whereFor(int err, const std::string& file, const std::string& directory) {
    const std::string folder = folderOf(file, directory);
    if (err != ENOENT) return " (in " + folder + ")";
    struct stat status {};
    if (::stat(pathOf(file, directory).c_str(), &status) == 0)
        return " (in " + folder + "; the file is there, the interpreter its first line names is not)";
    return " (looked for in " + folder + ")";
}

}  // namespace

PosixLauncher::PosixLauncher(LaunchHooks hooks, WaitMode mode)
    : hooks_(std::move(hooks)), mode_(mode) {}

LaunchResult PosixLauncher::launch(const LaunchRequest& request) {
    const std::string& file = request.file;
    const std::string& directory = request.directory;
    LaunchResult result;

    std::vector<std::string> argv{file};
    argv.insert(argv.end(), request.args.begin(), request.args.end());

    if (hooks_.busy) hooks_.busy(true);
    LaunchTimes times{workingFolder(directory), logTime(std::chrono::system_clock::now()), ""};
    ErrorStream errors;
    pid_t pid = -1;
    SpawnSetup setup;
    setup.directory = directory;
    setup.errorFd = errors.childEnd();
    if (const int err = spawnProcess(argv, setup, pid)) {
        result.error = reasonFor(err, file, directory);
        times.end = logTime(std::chrono::system_clock::now());
        log(request, result, times);
        if (hooks_.busy) hooks_.busy(false);
        const std::string message = "cannot start " + file + ": " + result.error + whereFor(err, file, directory);
        std::fprintf(stderr, "keldora: %s\n", message.c_str());
        if (hooks_.reportFailure) hooks_.reportFailure(message);
        return result;
    }
    result.started = true;
    errors.started();

    {
        Child child(pid);
        const crash_signals::GameGroup endedOnACrash(pid);
        const TerminalForeground terminal(pid);
        Wait wait(child, errors, hooks_, mode_);
        // Asked to end, or left by the player, the game is ended; ended by itself, what it
        // left running in its group is ended too, before the hall comes back.
        if (const Wait::Woke woke = wait.until(std::nullopt, true); woke != Wait::Woke::Ended) {
            result.endedByProgram = true;
            result.endedByHold = woke == Wait::Woke::Held;
            endGroup(wait, child, hooks_.grace);
        } else if (othersRunningIn(pid, pid)) {
            endGroup(wait, child, hooks_.grace);
        }
        child.reap();
        if (const std::optional<int>& status = child.status()) {
            if (WIFEXITED(*status)) result.exitStatus = WEXITSTATUS(*status);
            if (WIFSIGNALED(*status)) result.signal = WTERMSIG(*status);
        }
    }
    errors.drain();
    result.errorOutput = errors.text();
    result.errorBytesDropped = errors.finish();
    times.end = logTime(std::chrono::system_clock::now());
    log(request, result, times);

    if (hooks_.busy) hooks_.busy(false);
    if (hooks_.afterWait) hooks_.afterWait();
    if (const std::string message = gameFailureMessage(result); !message.empty() && hooks_.reportGameFailure)
        hooks_.reportGameFailure(message);
    return result;
}

void PosixLauncher::log(const LaunchRequest& request, const LaunchResult& result, const LaunchTimes& times) const {
    if (hooks_.logPath.empty()) return;
    if (const std::string error = writeLaunchLog(hooks_.logPath, launchLogText(request, result, times)); !error.empty())
        std::fprintf(stderr, "keldora: the launch log is not written: %s\n", error.c_str());
}

}  // namespace platform
