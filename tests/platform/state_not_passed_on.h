// For the length of a scope, state of ours that no started child may inherit: SIGUSR2 ignored
// and blocked, and descriptor 200 open without close-on-exec.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace launchertest {

class StateNotPassedOn {
public:
    static constexpr int kLeakedFd = 200;

    StateNotPassedOn() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        EXPECT_EQ(::sigaction(SIGUSR2, &ignore, &previous_), 0);
        sigset_t blockUsr2;
        sigemptyset(&blockUsr2);
        sigaddset(&blockUsr2, SIGUSR2);
        EXPECT_EQ(::sigprocmask(SIG_BLOCK, &blockUsr2, &previousMask_), 0);
        const int devNull = ::open("/dev/null", O_RDONLY);
        EXPECT_EQ(::dup2(devNull, kLeakedFd), kLeakedFd);
        ::close(devNull);
    }
    ~StateNotPassedOn() {
        ::close(kLeakedFd);
        ::sigprocmask(SIG_SETMASK, &previousMask_, nullptr);
        ::sigaction(SIGUSR2, &previous_, nullptr);
    }
    StateNotPassedOn(const StateNotPassedOn&) = delete;
    StateNotPassedOn& operator=(const StateNotPassedOn&) = delete;

private:
    struct sigaction previous_ {};
    sigset_t previousMask_{};
};

}  // namespace launchertest
