// When the program itself crashes (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGSYS, SIGTRAP)
// during a game, the game would run on with nobody left to wait for it. The handler sends the
// game's process group SIGTERM, then the program dies of the very signal, as it would have
// without the handler (the same exit status, a core dump where the system keeps them). The
// handler runs on a stack of its own, so an overflowing stack is caught too.
#pragma once

#include <sys/types.h>

namespace platform::crash_signals {

// Installs the handler. Call first thing in main, once.
void install();

// Names the process group a crash ends, for as long as this lives.
class GameGroup {
public:
    explicit GameGroup(pid_t group);
    ~GameGroup();
    GameGroup(const GameGroup&) = delete;
    GameGroup& operator=(const GameGroup&) = delete;
};

}  // namespace platform::crash_signals
