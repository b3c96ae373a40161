// SIGTERM, SIGINT and SIGHUP: how the desktop, a terminal or a service manager asks the program
// to end; and every other signal that would end the process where nobody catches it (SIGQUIT,
// SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGIO, SIGXCPU, SIGXFSZ, SIGPWR, SIGSTKFLT and
// the real-time signals), which ends it the same way rather than leaving a game behind. They
// are caught from the first moment, before SDL starts (SDL then leaves them alone), and SIGPIPE
// is ignored, so a write to a pipe whose reader left fails with EPIPE instead of killing the
// program. (The signals of a crash are crash_signals'.)
//
// Until the program can notice a request itself (ready()), a request ends it at once: the
// farewell bytes are written to the farewell descriptor and the process exits with status 0 (or the one set).
// That way a start-up that hangs (a display that never answers) can still be stopped. Once
// ready, a request only makes fd() readable, and every wait (the event loop, the wait for a
// game, an error window) polls fd() next to its own descriptors.
#pragma once

#include <signal.h>

#include <string>

namespace platform::ending_signals {

// Catches the ending signals, ignores SIGPIPE and tells SDL to leave the signals alone (it would
// otherwise install handlers of its own that only queue a quit event, which nobody reads until
// the event loop runs). Call first thing in main, before SDL starts, once.
void install();

// What an immediate end writes, and where (-1: nowhere). The bytes are copied; the descriptor
// must stay open until it is replaced or cleared (Farewell clears it on destruction).
void setFarewell(int fd, const std::string& bytes);

// The status an immediate end exits with (0 unless set).
void setImmediateStatus(int status);

// From now on a request is only noted; the program ends by its own means.
void ready();

// Readable once an end was requested, and stays readable (nothing drains it).
int fd();

// Whether an end has been requested.
bool requested();

// Holds every signal off for the length of a scope (a trace record is written whole).
class AllSignalsHeld {
public:
    AllSignalsHeld();
    ~AllSignalsHeld();
    AllSignalsHeld(const AllSignalsHeld&) = delete;
    AllSignalsHeld& operator=(const AllSignalsHeld&) = delete;

private:
    sigset_t previous_;
};

// Sets the farewell for the length of a scope.
class Farewell {
public:
    Farewell(int fd, const std::string& bytes) { setFarewell(fd, bytes); }
    ~Farewell() { setFarewell(-1, ""); }
    Farewell(const Farewell&) = delete;
    Farewell& operator=(const Farewell&) = delete;
};

}  // namespace platform::ending_signals
