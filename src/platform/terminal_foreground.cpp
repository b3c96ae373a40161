#include "platform/terminal_foreground.h"

#include <signal.h>
#include <unistd.h>

namespace platform {
namespace {

// Setting the foreground from the background raises SIGTTOU, which would stop the front end;
// held off, it lets the change happen.
class TtouHeld {
public:
    TtouHeld() {
        sigset_t ttou;
        sigemptyset(&ttou);
        sigaddset(&ttou, SIGTTOU);
        pthread_sigmask(SIG_BLOCK, &ttou, &previous_);
    }
    ~TtouHeld() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
    TtouHeld(const TtouHeld&) = delete;
    TtouHeld& operator=(const TtouHeld&) = delete;

private:
    sigset_t previous_;
};

}  // namespace

TerminalForeground::TerminalForeground(pid_t group) {
    const pid_t foreground = ::tcgetpgrp(STDIN_FILENO);  // fails unless it is our terminal
    if (foreground < 0 || foreground != ::getpgrp()) return;
    modesSaved_ = ::tcgetattr(STDIN_FILENO, &modes_) == 0;
    {
        const TtouHeld held;
        handedOver_ = ::tcsetpgrp(STDIN_FILENO, group) == 0;
    }
    // A game that reached for the terminal before it was handed over has been stopped
    // (SIGTTIN): it goes on now, and finds the terminal its own.
    if (handedOver_) ::killpg(group, SIGCONT);
}

TerminalForeground::~TerminalForeground() {
    if (!handedOver_) return;
    const TtouHeld held;
    ::tcsetpgrp(STDIN_FILENO, ::getpgrp());
    if (modesSaved_) ::tcsetattr(STDIN_FILENO, TCSADRAIN, &modes_);
}

}  // namespace platform
