// What a shell does for a job it runs in the foreground: while a game runs, its process group
// has the terminal's foreground, so it can read the terminal (a wrapper script that prompts,
// sudo asking for a password) and Ctrl-C or Ctrl-\ typed there reach the game, not the front
// end; when the game has ended, the front end takes the foreground back and puts the
// terminal's modes back as they were (a game killed in raw mode would leave them so).
// This happens only when standard input is the front end's controlling terminal and the front
// end is in its foreground; otherwise (no terminal, started in the background) nothing changes.
#pragma once

#include <sys/types.h>
#include <termios.h>

namespace platform {

class TerminalForeground {
public:
    // Hands the foreground to `group`, a process group just started.
    explicit TerminalForeground(pid_t group);
    // Takes it back.
    ~TerminalForeground();
    TerminalForeground(const TerminalForeground&) = delete;
    TerminalForeground& operator=(const TerminalForeground&) = delete;

private:
    bool handedOver_ = false;
    bool modesSaved_ = false;
    termios modes_{};
};

}  // namespace platform
