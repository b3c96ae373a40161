// Every signal that would end the program where nobody catches it is either a request to end
// (noted, the program ends by its own means) or, for the signals of a crash, passed on: the
// program dies of it as before; SIGPIPE alone is ignored. The signals' default actions are found by trying them on a
// child, not taken from a list.
#include "platform/crash_signals.h"
#include "platform/ending_signals.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>

#include <gtest/gtest.h>

namespace {

// How a child ends that does nothing but receive `signal`, with `setUp` run first: its wait
// status, or -1 when it is still there (stopped, or the signal ignored).
int endOfAChildGiven(int signal, void (*setUp)()) {
    const pid_t child = fork();
    if (child == 0) {
        const rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        if (setUp) setUp();
        raise(signal);
        _exit(platform::ending_signals::requested() ? 0 : 3);
    }
    int status = 0;
    if (waitpid(child, &status, WUNTRACED) != child) return -1;
    if (WIFSTOPPED(status)) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        return -1;
    }
    return status;
}

void installBoth() {
    platform::ending_signals::install();
    platform::crash_signals::install();
    platform::ending_signals::ready();
}

TEST(EndingSignals, EverySignalThatEndsAProcessByDefaultIsARequestOrACrashPassedOn) {
    const std::set<int> crashes = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGSYS, SIGTRAP};
    std::set<int> endingByDefault;
    for (int s = 1; s <= SIGRTMAX; ++s) {
        // SIGKILL cannot be caught; the C library keeps the signals below SIGRTMIN for itself.
        if (s == SIGKILL || (s > SIGSYS && s < SIGRTMIN)) continue;
        const int plain = endOfAChildGiven(s, nullptr);
        if (plain == -1 || !WIFSIGNALED(plain)) continue;  // ignored or stops by default
        endingByDefault.insert(s);
        SCOPED_TRACE(strsignal(s));
        const int caught = endOfAChildGiven(s, installBoth);
        if (s == SIGPIPE) {
            // Ignored: a write to a pipe whose reader left fails instead.
            ASSERT_TRUE(WIFEXITED(caught));
            EXPECT_EQ(WEXITSTATUS(caught), 3);
        } else if (crashes.count(s)) {
            ASSERT_TRUE(WIFSIGNALED(caught));
            EXPECT_EQ(WTERMSIG(caught), s);
        } else {
            ASSERT_TRUE(WIFEXITED(caught)) << "killed by " << (WIFSIGNALED(caught) ? WTERMSIG(caught) : 0);
            EXPECT_EQ(WEXITSTATUS(caught), 0) << "not noted as a request to end";
        }
    }
    // The probe itself works.
    for (int s : {SIGTERM, SIGQUIT, SIGUSR1, SIGALRM, SIGSEGV, SIGRTMIN, SIGRTMAX}) EXPECT_EQ(endingByDefault.count(s), 1u) << s;
}

}  // namespace
