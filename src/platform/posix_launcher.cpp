#include "platform/posix_launcher.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace platform {
namespace {

// Without a process descriptor the end of the child is noticed at most this late.
constexpr int kPollingMs = 2;

class UniqueFd {
public:
    explicit UniqueFd(int fd) : fd_(fd) {}
    ~UniqueFd() { reset(); }
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    int get() const { return fd_; }
    void reset() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_;
};

// A started child, reaped exactly once: by the wait, or, should a hook throw out of the
// wait, by the destructor, so no zombie is ever left behind.
class Child {
public:
    explicit Child(pid_t pid) : pid_(pid) {}
    ~Child() {
        if (!ended_) reap(0);
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    pid_t pid() const { return pid_; }
    // Reaps the child if it has ended; true once it has.
    bool tryReap() { return reap(WNOHANG); }
    void waitUntilEnded() { reap(0); }

    // The wait status; empty when somebody else reaped the child (SIGCHLD ignored).
    const std::optional<int>& status() const { return status_; }

private:
    bool reap(int options) {
        for (;;) {
            int status = 0;
            const pid_t r = ::waitpid(pid_, &status, options);
            if (r == pid_) {
                ended_ = true;
                status_ = status;
                return true;
            }
            if (r == 0) return false;
            if (errno == EINTR) continue;
            ended_ = true;  // ECHILD: already reaped elsewhere, so it has ended
            return true;
        }
    }

    pid_t pid_;
    bool ended_ = false;
    std::optional<int> status_;
};

int openProcessFd(pid_t pid) {
#ifdef SYS_pidfd_open
    return int(::syscall(SYS_pidfd_open, pid, 0));  // always close-on-exec
#else
    (void)pid;
    return -1;
#endif
}

// posix_spawn with glibc reports a failed exec (missing file, no permission, not a program)
// as its own result, so a start that did not happen is never mistaken for a child that
// exited with 127.
int spawn(pid_t& pid, const std::string& file, std::vector<char*>& argv,
          const std::string& directory) {
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    if (int err = ::posix_spawn_file_actions_init(&actions)) return err;
    if (int err = ::posix_spawnattr_init(&attributes)) {
        ::posix_spawn_file_actions_destroy(&actions);
        return err;
    }

    int err = 0;
    if (!directory.empty()) {
#if defined(__GLIBC__) && __GLIBC_PREREQ(2, 29)
        err = ::posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
#else
        err = ENOTSUP;
#endif
    }
#if defined(__GLIBC__) && __GLIBC_PREREQ(2, 34)
    // The window's connection, the trace file and the like are no business of the emulator.
    if (err == 0) err = ::posix_spawn_file_actions_addclosefrom_np(&actions, 3);
#endif

    // The front end's own signal set-up (a blocked or ignored signal) would otherwise be
    // inherited across exec.
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    if (err == 0) err = ::posix_spawnattr_setsigmask(&attributes, &none);
    if (err == 0) err = ::posix_spawnattr_setsigdefault(&attributes, &all);
    if (err == 0) err = ::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    if (err == 0) err = ::posix_spawn(&pid, file.c_str(), &actions, &attributes, argv.data(), environ);

    ::posix_spawnattr_destroy(&attributes);
    ::posix_spawn_file_actions_destroy(&actions);
    return err;
}

}  // namespace

PosixLauncher::PosixLauncher(LaunchHooks hooks, WaitMode mode)
    : hooks_(std::move(hooks)), mode_(mode) {}

LaunchResult PosixLauncher::launch(const LaunchRequest& request) {
    const std::string& file = request.file;
    const std::string& directory = request.directory;
    LaunchResult result;

    std::vector<char*> argv;
    argv.reserve(request.args.size() + 2);
    argv.push_back(const_cast<char*>(file.c_str()));
    for (const std::string& arg : request.args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);

    pid_t pid = -1;
    if (const int err = spawn(pid, file, argv, directory)) {
        result.error = std::generic_category().message(err);
        std::string message = "cannot start " + file;
        if (!directory.empty()) message += " in " + directory;
        message += ": " + result.error;
        std::fprintf(stderr, "keldora: %s\n", message.c_str());
        if (hooks_.reportFailure) hooks_.reportFailure(message);
        return result;
    }
    result.started = true;

    {
        Child child(pid);
        UniqueFd processFd(mode_ == WaitMode::ProcessFd ? openProcessFd(pid) : -1);
        int displayFd = hooks_.serviceDisplay ? hooks_.displayFd : -1;

        while (!child.tryReap()) {
            pollfd fds[2];
            nfds_t count = 0;
            int childAt = -1, displayAt = -1;
            if (processFd.get() >= 0) {
                childAt = int(count);
                fds[count++] = pollfd{processFd.get(), POLLIN, 0};
            }
            if (displayFd >= 0) {
                displayAt = int(count);
                fds[count++] = pollfd{displayFd, POLLIN, 0};
            }
            if (::poll(fds, count, processFd.get() >= 0 ? -1 : kPollingMs) < 0) {
                if (errno == EINTR || errno == EAGAIN) continue;
                child.waitUntilEnded();  // cannot poll at all: wait without the display
                break;
            }
            if (childAt >= 0 && (fds[childAt].revents & (POLLERR | POLLNVAL)))
                processFd.reset();  // a descriptor that cannot be polled: poll with a timeout
            if (displayAt >= 0) {
                const short events = fds[displayAt].revents;
                if (events & (POLLERR | POLLHUP | POLLNVAL))
                    displayFd = -1;  // the display is gone; polling it would only spin
                else if (events & POLLIN)
                    hooks_.serviceDisplay();
            }
        }

        if (const std::optional<int>& status = child.status()) {
            if (WIFEXITED(*status)) result.exitStatus = WEXITSTATUS(*status);
            if (WIFSIGNALED(*status)) result.signal = WTERMSIG(*status);
        }
    }

    if (hooks_.afterWait) hooks_.afterWait();
    return result;
}

}  // namespace platform
