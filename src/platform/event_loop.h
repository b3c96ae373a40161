// The one event loop: window events, timer ticks at their deadlines, redraws when needed.
#pragma once

#include "ui/loop_client.h"

namespace platform {

class Window;

enum class EndReason { Close, DoubleClick, Signal };

// The read end of a pipe that becomes readable when SIGINT, SIGTERM or SIGHUP arrives; the
// handlers are installed by the first call. A wait that must end on those signals polls it
// without reading, so the event loop still sees the signal and ends.
int terminationSignalFd();

// Runs until the window is closed, a double-click ends the program, or SIGINT, SIGTERM or
// SIGHUP arrives. Timers fire from computed deadlines: the loop sleeps on the display connection
// until the earliest one, and a tick that fell due while the thread was busy is not made up.
EndReason runEventLoop(Window& window, ui::LoopClient& client);

}  // namespace platform
