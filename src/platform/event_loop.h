// The one event loop: window events, timer ticks at their deadlines, redraws when needed.
#pragma once

#include "ui/loop_client.h"

namespace platform {

class Window;

enum class EndReason { Close, DoubleClick, Signal, Display };

// Runs until the window is closed (or Escape is pressed in full screen), a double-click ends
// the program, an ending signal (SIGTERM, SIGINT, SIGHUP…) arrives, or the display goes away
// (display_loss; the display must not be used again then); from its start such a signal is
// only noted (ending_signals::ready). F11 switches between window and full screen.
// Timers fire from computed deadlines: the loop sleeps on the display connection until the
// earliest one, and a tick that fell due while the thread was busy is not made up.
EndReason runEventLoop(Window& window, ui::LoopClient& client);

// Whether the user has closed the window and the request waits in the queue for the loop, or
// the display has gone away (asked while the loop is blocked in a game; the events must have
// been pumped).
bool closeRequestWaiting();

}  // namespace platform
