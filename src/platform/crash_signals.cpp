#include "platform/crash_signals.h"

#include <signal.h>

#include <cerrno>
#include <cstddef>

namespace platform::crash_signals {
namespace {

constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGSYS, SIGTRAP};

// The running game's process group (0: none); read by the handler.
volatile sig_atomic_t gameGroup = 0;

// Room for the handler when the crash is an overflowing stack.
alignas(16) char handlerStack[64 * 1024];

extern "C" void onCrash(int signal) {
    const int saved = errno;
    if (const pid_t group = gameGroup; group > 0) ::kill(-group, SIGTERM);
    // SA_RESETHAND has put the default back. The signal is held while the handler runs, so
    // this one waits until the handler returns and then ends the program; a fault would recur
    // on return anyway.
    ::raise(signal);
    errno = saved;
}

}  // namespace

void install() {
    stack_t stack{};
    stack.ss_sp = handlerStack;
    stack.ss_size = sizeof handlerStack;
    const bool ownStack = ::sigaltstack(&stack, nullptr) == 0;
    struct sigaction catcher {};
    catcher.sa_handler = onCrash;
    sigemptyset(&catcher.sa_mask);
    catcher.sa_flags = SA_RESETHAND | (ownStack ? SA_ONSTACK : 0);
    for (int s : kSignals) ::sigaction(s, &catcher, nullptr);
}

GameGroup::GameGroup(pid_t group) { gameGroup = group; }

GameGroup::~GameGroup() { gameGroup = 0; }

}  // namespace platform::crash_signals
