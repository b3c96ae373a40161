// The one event loop: window events, timer ticks at their deadlines, redraws when needed.
#pragma once

#include "ui/loop_client.h"

namespace platform {

class Window;

enum class EndReason { Close, DoubleClick, Signal };

// Runs until the window is closed, a double-click ends the program, or SIGINT or SIGTERM
// arrives. Timers fire from computed deadlines: the loop sleeps on the display connection
// until the earliest one, and a tick that fell due while the thread was busy is not made up.
EndReason runEventLoop(Window& window, ui::LoopClient& client);

}  // namespace platform
