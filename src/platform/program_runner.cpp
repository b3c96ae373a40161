#include "platform/program_runner.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iterator>

#include "platform/process_spawn.h"
#include "platform/unique_fd.h"

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;
constexpr std::size_t kKeptErrorBytes = 1u << 20;
// How long a program asked to stop (SIGTERM) may take before what is left of it is killed.
constexpr std::chrono::milliseconds kStopGrace{2000};
// Without a process descriptor the end of a program is looked for this often.
constexpr int kExitPollingMs = 20;

constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};

// A stop request: the first signal's number, and a pipe made readable by it, so every wait
// below wakes at once.
volatile sig_atomic_t stopRequested = 0;
int stopPipe[2] = {-1, -1};

extern "C" void onStopSignal(int signal) {
    const int saved = errno;
    if (!stopRequested) stopRequested = signal;
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(stopPipe[1], &byte, 1);  // full: readable already
    errno = saved;
}

std::string stopMessage(bool fromWindow) {
    if (fromWindow) return "stopped from the window";
    const int s = stopRequested;
    const char* name = s == SIGINT ? "SIGINT" : s == SIGTERM ? "SIGTERM" : s == SIGHUP ? "SIGHUP" : "a signal";
    return std::string("stopped by ") + name;
}

class Pipe {
public:
    Pipe() {
        if (::pipe2(fds_, O_CLOEXEC) != 0) fds_[0] = fds_[1] = -1;
    }
    ~Pipe() {
        closeRead();
        closeWrite();
    }
    bool ok() const { return fds_[0] >= 0; }
    int read() const { return fds_[0]; }
    int write() const { return fds_[1]; }
    void closeRead() { closeFd(fds_[0]); }
    void closeWrite() { closeFd(fds_[1]); }

private:
    static void closeFd(int& fd) {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
    int fds_[2];
};

class PosixProgramOutput : public ProgramOutput {
public:
    PosixProgramOutput(pid_t pid, Pipe&& out, Pipe&& err, Clock::time_point deadline, std::string name,
                       std::chrono::milliseconds limit, PosixProgramRunner::Watch& watch)
        : pid_(pid), processFd_(openProcessFd(pid)), deadline_(deadline), name_(std::move(name)), limit_(limit),
          watch_(watch) {
        out_ = ::fcntl(out.read(), F_DUPFD_CLOEXEC, 0);
        err_ = ::fcntl(err.read(), F_DUPFD_CLOEXEC, 0);
        if (out_ >= 0) ::fcntl(out_, F_SETFL, ::fcntl(out_, F_GETFL) | O_NONBLOCK);
    }
    ~PosixProgramOutput() override {
        if (!reaped_) {
            ::kill(-pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        closeFd(out_);
        closeFd(err_);
    }

    // The output ends where the program's own ends: once the program has exited, what it
    // wrote is in the pipe, and what its leftover children hold open is not waited for (they
    // are ended with its group).
    std::size_t read(char* buffer, std::size_t size) override {
        while (out_ >= 0 && !failed()) {
            const int wait = remainingMs();
            if (wait <= 0) {
                timeUp();
                return 0;
            }
            if (stopAsked()) {
                stop();
                return 0;
            }
            const bool exited = hasExited();
            if (exited) ::kill(-pid_, SIGKILL);  // its leftovers; the group is still its own
            const ssize_t got = ::read(out_, buffer, size);
            if (got > 0) return std::size_t(got);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0 && errno == EAGAIN && !exited) {
                waitForNews(out_, std::min(wait, processFd_.get() >= 0 ? wait : kExitPollingMs));
                continue;
            }
            if (got < 0 && errno != EAGAIN) error_ = std::strerror(errno);
            closeFd(out_);  // the end of the output
            return 0;
        }
        return 0;
    }

    std::string standardError() const override { return errorText_; }

    std::string finish(const std::vector<int>& goodStatuses) override {
        // Output left unread: the program is not needed any more, and how it ends tells
        // nothing.
        const bool stopped = out_ >= 0 && !failed();
        if (stopped) ::kill(-pid_, SIGKILL);
        closeFd(out_);
        int status = 0;
        while (!reaped_) {
            if (stopAsked() && !failed()) {
                stop();
                break;
            }
            if (hasExited()) {
                // Whatever the program's own children still do, they go with it, while its
                // group's number is still its own.
                ::kill(-pid_, SIGKILL);
                while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
                }
                reaped_ = true;
                break;
            }
            const int wait = remainingMs();
            if (wait <= 0) {
                timeUp();
                continue;
            }
            waitForNews(-1, std::min(wait, processFd_.get() >= 0 ? wait : kExitPollingMs));
        }
        drainWrittenError();
        if (failed()) return name_ + ": " + error_;
        if (stopped) return {};
        if (WIFSIGNALED(status)) return name_ + ": ended by signal " + std::to_string(WTERMSIG(status)) + said();
        const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        for (int good : goodStatuses)
            if (code == good) return {};
        return name_ + ": exited with status " + std::to_string(code) + said();
    }

private:
    int remainingMs() const {
        return int(std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - Clock::now()).count());
    }
    // Whether the program has ended (not reaped yet: its process and group ids stay its own).
    bool hasExited() {
        siginfo_t info{};
        while (::waitid(P_PID, id_t(pid_), &info, WEXITED | WNOHANG | WNOWAIT) != 0)
            if (errno != EINTR) return true;  // reaped elsewhere
        return info.si_pid == pid_;
    }
    // A stop asked by a signal, or by the watch (the window closed).
    bool stopAsked() { return stopRequested || watch_.stopped; }
    // Waits up to `ms` for `fd` (-1: none) to be readable, the program to end, a stop to be
    // asked, or standard error to bring something (which is taken).
    void waitForNews(int fd, int ms) {
        pollfd fds[5];
        nfds_t count = 0;
        int errAt = -1, watchAt = -1;
        if (fd >= 0) fds[count++] = {fd, POLLIN, 0};
        fds[count++] = {stopPipe[0], POLLIN, 0};
        if (processFd_.get() >= 0) fds[count++] = {processFd_.get(), POLLIN, 0};
        if (err_ >= 0) {
            errAt = int(count);
            fds[count++] = {err_, POLLIN, 0};
        }
        if (watch_.fd >= 0 && watch_.stopAsked) {
            watchAt = int(count);
            fds[count++] = {watch_.fd, POLLIN, 0};
        }
        if (::poll(fds, count, ms) <= 0) return;
        if (errAt >= 0 && fds[errAt].revents) drainError();
        if (watchAt >= 0 && fds[watchAt].revents) {
            if (watch_.stopAsked()) watch_.stopped = true;
            // A connection that broke was asked once more; polling it again would only spin.
            if (fds[watchAt].revents & (POLLERR | POLLHUP | POLLNVAL)) watch_.fd = -1;
        }
    }
    void timeUp() {
        ::kill(-pid_, SIGKILL);
        error_ = "gave no complete answer within " + std::to_string(limit_.count() / 1000) +
                 " s (the time limit) and was stopped";
        closeFd(out_);
    }
    // Asked to stop: the program and whatever else runs in its process group are ended,
    // politely first, and the program is waited for.
    void stop() {
        error_ = stopMessage(watch_.stopped && !stopRequested);
        closeFd(out_);
        ::kill(-pid_, SIGTERM);
        ::kill(-pid_, SIGCONT);
        const Clock::time_point giveUp = Clock::now() + kStopGrace;
        while (!hasExited() && Clock::now() < giveUp) {
            pollfd fd{processFd_.get(), POLLIN, 0};
            ::poll(&fd, processFd_.get() >= 0 ? 1 : 0, kExitPollingMs);
        }
        ::kill(-pid_, SIGKILL);
        while (::waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
        }
        reaped_ = true;
    }
    void drainError() {
        char chunk[1024];
        const ssize_t n = ::read(err_, chunk, sizeof chunk);
        if (n <= 0) {
            if (n == 0 || errno != EINTR) closeFd(err_);
            return;
        }
        if (errorText_.size() < kKeptErrorBytes)
            errorText_.append(chunk, std::min<std::size_t>(std::size_t(n), kKeptErrorBytes - errorText_.size()));
    }
    // Reads what is waiting on the standard error now, without waiting for more.
    void drainWrittenError() {
        while (err_ >= 0) {
            pollfd fd{err_, POLLIN, 0};
            if (::poll(&fd, 1, 0) <= 0) break;
            drainError();
        }
    }
    // The first line the program wrote on its standard error, if any.
    std::string said() {
        drainWrittenError();
        const std::string first = errorText_.substr(0, errorText_.find('\n'));
        return first.empty() ? std::string() : " (" + first + ")";
    }
    static void closeFd(int& fd) {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }

    pid_t pid_;
    UniqueFd processFd_;
    int out_ = -1;
    int err_ = -1;
    bool reaped_ = false;
    Clock::time_point deadline_;
    std::string name_;
    std::chrono::milliseconds limit_;
    PosixProgramRunner::Watch& watch_;
    std::string errorText_;
};

}  // namespace

PosixProgramRunner::PosixProgramRunner() {
    if (stopPipe[0] < 0 && ::pipe2(stopPipe, O_CLOEXEC | O_NONBLOCK) != 0) stopPipe[0] = stopPipe[1] = -1;
    struct sigaction catcher {};
    catcher.sa_handler = onStopSignal;
    sigemptyset(&catcher.sa_mask);
    catcher.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < std::size(kStopSignals); ++i) ::sigaction(kStopSignals[i], &catcher, &before_[i]);
}

PosixProgramRunner::~PosixProgramRunner() {
    for (std::size_t i = 0; i < std::size(kStopSignals); ++i) ::sigaction(kStopSignals[i], &before_[i], nullptr);
}

int PosixProgramRunner::stopSignal() const { return stopRequested; }

bool PosixProgramRunner::stopped() const { return stopRequested || watch_.stopped; }

void PosixProgramRunner::watch(int fd, std::function<bool()> stopAsked) {
    watch_.fd = fd;
    watch_.stopAsked = std::move(stopAsked);
}

std::unique_ptr<ProgramOutput> PosixProgramRunner::start(const std::vector<std::string>& argv,
                                                                    std::chrono::milliseconds timeLimit,
                                                                    std::string& error) {
    std::string name = argv.empty() ? std::string() : argv[0];
    if (argv.size() > 1) name += " " + argv[1];
    if (stopped()) {
        error = name + ": not started: " + stopMessage(!stopRequested);
        return nullptr;
    }
    Pipe out, err;
    if (argv.empty() || !out.ok() || !err.ok()) {
        error = name + ": cannot be started: " + std::strerror(errno);
        return nullptr;
    }
    // Standard input reads nothing, so a program that asks a question gets an end of file
    // instead of waiting for the terminal.
    SpawnSetup setup;
    setup.inputFromNull = true;
    setup.outputFd = out.write();
    setup.errorFd = err.write();
    setup.searchPath = true;
    // Should this process die without ending it (SIGKILL), the program is asked to end too:
    // keldora-hall then ends the emulator's group as on any stop.
    setup.parentDeathSignal = SIGTERM;
    pid_t pid = -1;
    const int r = spawnProcess(argv, setup, pid);
    if (r != 0) {
        error = name + ": cannot be started: " + std::strerror(r);
        return nullptr;
    }
    out.closeWrite();
    err.closeWrite();
    return std::make_unique<PosixProgramOutput>(pid, std::move(out), std::move(err), Clock::now() + timeLimit,
                                                name, timeLimit, watch_);
}

}  // namespace platform
