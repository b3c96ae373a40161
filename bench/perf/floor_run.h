// One run of the floor program (../shared/perf/floor_sdl.c, built by scripts/perf-report.sh):
// the least an SDL2 program does to show a window like the hall's. It prints "shown" on
// standard output after its first present; that line is read from a pipe the moment it comes.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

#include "hall_run.h"

namespace perf {

class FloorRun {
public:
    explicit FloorRun(const std::string& binary) {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        char* argv[] = {const_cast<char*>(binary.c_str()), nullptr};
        spawnedAt_ = monotonicMicros();
        const int rc = posix_spawn(&pid_, binary.c_str(), &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        out_ = fds[0];
        if (rc != 0) {
            close(out_);
            throw std::runtime_error("cannot start the floor program " + binary);
        }
    }
    ~FloorRun() {
        stop();
        close(out_);
    }
    FloorRun(const FloorRun&) = delete;
    FloorRun& operator=(const FloorRun&) = delete;

    long long spawnedAt() const { return spawnedAt_; }
    pid_t pid() const { return pid_; }

    // The monotonic time, in microseconds, at which the first frame was reported.
    long long waitShown(std::chrono::milliseconds timeout = 10s) {
        std::string seen;
        const auto until = std::chrono::steady_clock::now() + timeout;
        while (seen.find("shown\n") == std::string::npos) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
            pollfd fd{out_, POLLIN, 0};
            if (left.count() <= 0 || poll(&fd, 1, int(left.count())) <= 0)
                throw std::runtime_error("the floor program showed no frame");
            char buf[64];
            const ssize_t n = read(out_, buf, sizeof buf);
            if (n <= 0) throw std::runtime_error("the floor program ended before its first frame");
            seen.append(buf, std::size_t(n));
        }
        return monotonicMicros();
    }

    CpuTime cpu() const { return cpuOf(pid_); }
    long long wakeUps() const { return wakeUpsOf(pid_); }
    Memory memory() const { return memoryOf(pid_); }

    void stop() {
        if (ended_) return;
        kill(pid_, SIGTERM);
        int status;
        waitpid(pid_, &status, 0);
        ended_ = true;
    }

private:
    pid_t pid_ = -1;
    int out_ = -1;
    bool ended_ = false;
    long long spawnedAt_ = 0;
};

}  // namespace perf
