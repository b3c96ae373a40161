#include "platform/ending_signals.h"

#include <SDL.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace platform::ending_signals {
namespace {

// Those that end a process by default, but for the signals of a crash (crash_signals) and
// the real-time signals, which are counted from SIGRTMIN at run time: the C library keeps the
// first few for itself.
constexpr int kNamedSignals[] = {SIGTERM, SIGINT,  SIGHUP,  SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM,
                                 SIGPROF, SIGIO,   SIGXCPU, SIGXFSZ, SIGPWR,  SIGSTKFLT};

sigset_t endingSet;  // every signal caught here, filled by install()

int requestPipe[2] = {-1, -1};
volatile sig_atomic_t deferred = 0;
volatile sig_atomic_t wasRequested = 0;
volatile sig_atomic_t immediateStatus = 0;

// The farewell, read by the handler. It is swapped only with the signals blocked, so the
// handler never sees half of one.
char farewellBytes[256];
std::size_t farewellSize = 0;
int farewellFd = -1;

void writeAll(int fd, const char* bytes, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, bytes, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        bytes += n;
        size -= std::size_t(n);
    }
}

extern "C" void onEndingSignal(int) {
    const int saved = errno;
    wasRequested = 1;
    if (!deferred) {
        if (farewellFd >= 0) writeAll(farewellFd, farewellBytes, farewellSize);
        ::_exit(immediateStatus);
    }
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(requestPipe[1], &byte, 1);  // full: already readable
    errno = saved;
}

class SignalsBlocked {
public:
    SignalsBlocked() {
        pthread_sigmask(SIG_BLOCK, &endingSet, &previous_);
    }
    ~SignalsBlocked() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }

private:
    sigset_t previous_;
};

}  // namespace

void setImmediateStatus(int status) { immediateStatus = status; }

void install() {
    if (requestPipe[0] >= 0) return;
    if (::pipe2(requestPipe, O_CLOEXEC | O_NONBLOCK) != 0) requestPipe[0] = requestPipe[1] = -1;
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGPIPE, &ignore, nullptr);
    sigemptyset(&endingSet);
    for (int s : kNamedSignals) sigaddset(&endingSet, s);
    for (int s = SIGRTMIN; s <= SIGRTMAX; ++s) sigaddset(&endingSet, s);
    struct sigaction catcher {};
    catcher.sa_handler = onEndingSignal;
    catcher.sa_mask = endingSet;  // one handler at a time
    catcher.sa_flags = SA_RESTART;
    for (int s = 1; s <= SIGRTMAX; ++s)
        if (sigismember(&endingSet, s) == 1) ::sigaction(s, &catcher, nullptr);
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
}

AllSignalsHeld::AllSignalsHeld() {
    sigset_t all;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, &previous_);
}

AllSignalsHeld::~AllSignalsHeld() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }

void setFarewell(int fd, const std::string& bytes) {
    SignalsBlocked blocked;
    farewellSize = std::min(bytes.size(), sizeof farewellBytes);
    std::memcpy(farewellBytes, bytes.data(), farewellSize);
    farewellFd = fd;
}

void ready() { deferred = 1; }

int fd() { return requestPipe[0]; }

bool requested() { return wasRequested != 0; }

}  // namespace platform::ending_signals
