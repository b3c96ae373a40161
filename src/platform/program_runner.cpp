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

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;
constexpr std::size_t kKeptErrorBytes = 1u << 20;
// How long a program asked to stop (SIGTERM) may take before what is left of it is killed.
constexpr std::chrono::milliseconds kStopGrace{2000};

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

std::string stopMessage() {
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

class PosixProgramOutput : public hall_tool::ProgramOutput {
public:
    PosixProgramOutput(pid_t pid, Pipe&& out, Pipe&& err, Clock::time_point deadline, std::string name,
                       std::chrono::milliseconds limit)
        : pid_(pid), deadline_(deadline), name_(std::move(name)), limit_(limit) {
        out_ = ::dup(out.read());
        err_ = ::dup(err.read());
        ::fcntl(out_, F_SETFD, FD_CLOEXEC);
        ::fcntl(err_, F_SETFD, FD_CLOEXEC);
    }
    ~PosixProgramOutput() override {
        if (!reaped_) {
            ::kill(-pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        closeFd(out_);
        closeFd(err_);
    }

    std::size_t read(char* buffer, std::size_t size) override {
        while (out_ >= 0 && !failed()) {
            const int wait = remainingMs();
            if (wait <= 0) {
                timeUp();
                return 0;
            }
            if (stopRequested) {
                stop();
                return 0;
            }
            pollfd fds[3] = {{out_, POLLIN, 0}, {stopPipe[0], POLLIN, 0}, {err_, POLLIN, 0}};
            const int n = ::poll(fds, err_ >= 0 ? 3 : 2, wait);
            if (n < 0) {
                if (errno == EINTR) continue;
                error_ = std::strerror(errno);
                return 0;
            }
            if (fds[1].revents) continue;  // a stop request: seen at the top
            if (err_ >= 0 && fds[2].revents) drainError();
            if (fds[0].revents) {
                const ssize_t got = ::read(out_, buffer, size);
                if (got > 0) return std::size_t(got);
                if (got < 0 && errno == EINTR) continue;
                if (got < 0) error_ = std::strerror(errno);
                closeFd(out_);  // the end of the output
                return 0;
            }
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
            if (stopRequested && !failed()) {
                stop();
                break;
            }
            const pid_t r = ::waitpid(pid_, &status, WNOHANG);
            if (r == pid_) {
                reaped_ = true;
                break;
            }
            if (r < 0 && errno != EINTR) break;
            const int wait = remainingMs();
            if (wait <= 0) {
                timeUp();
                continue;
            }
            pollfd fds[2] = {{stopPipe[0], POLLIN, 0}, {err_, POLLIN, 0}};
            if (::poll(fds, err_ >= 0 ? 2 : 1, std::min(wait, 20)) > 0 && err_ >= 0 && fds[1].revents) drainError();
        }
        // Whatever the program's own children still do, they go with it.
        ::kill(-pid_, SIGKILL);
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
    void timeUp() {
        ::kill(-pid_, SIGKILL);
        error_ = "gave no complete answer within " + std::to_string(limit_.count() / 1000) +
                 " s (the time limit) and was stopped";
        closeFd(out_);
    }
    // Asked to stop: the program and whatever else runs in its process group are ended,
    // politely first, and the program is waited for.
    void stop() {
        error_ = stopMessage();
        closeFd(out_);
        ::kill(-pid_, SIGTERM);
        const Clock::time_point giveUp = Clock::now() + kStopGrace;
        while (!reaped_ && Clock::now() < giveUp) {
            const pid_t r = ::waitpid(pid_, nullptr, WNOHANG);
            if (r == pid_ || (r < 0 && errno != EINTR)) reaped_ = true;
            else ::usleep(10'000);
        }
        ::kill(-pid_, SIGKILL);
        if (!reaped_) ::waitpid(pid_, nullptr, 0);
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
    int out_ = -1;
    int err_ = -1;
    bool reaped_ = false;
    Clock::time_point deadline_;
    std::string name_;
    std::chrono::milliseconds limit_;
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

std::unique_ptr<hall_tool::ProgramOutput> PosixProgramRunner::start(const std::vector<std::string>& argv,
                                                                    std::chrono::milliseconds timeLimit,
                                                                    std::string& error) {
    std::string name = argv.empty() ? std::string() : argv[0];
    if (argv.size() > 1) name += " " + argv[1];
    if (stopRequested) {
        error = name + ": not started: " + stopMessage();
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
    pid_t pid = -1;
    const int r = spawnProcess(argv, setup, pid);
    if (r != 0) {
        error = name + ": cannot be started: " + std::strerror(r);
        return nullptr;
    }
    out.closeWrite();
    err.closeWrite();
    return std::make_unique<PosixProgramOutput>(pid, std::move(out), std::move(err), Clock::now() + timeLimit,
                                                name, timeLimit);
}

}  // namespace platform
