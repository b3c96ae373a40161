// The one event loop: window events, timer ticks at their deadlines, redraws when needed.
#pragma once

#include <cstddef>
#include <vector>

#include "ui/compositor.h"
#include "ui/control.h"

namespace platform {

class Window;

// What the loop drives. Everything runs on the loop's thread.
class LoopClient {
public:
    virtual ~LoopClient() = default;
    // The timers, in a fixed order; the loop watches their intervals.
    virtual std::vector<ui::Timer*> timers() = 0;
    // The timer at `index` is due.
    virtual void timerDue(std::size_t index) = 0;
    // Brings the frame up to date and returns the areas to show again (none: nothing changed).
    virtual std::vector<ui::Rect> updateFrame(ui::Frame& frame) = 0;
    // The frame has been shown on screen (called after every present).
    virtual void presented() {}
    // A double-click at a pixel of the frame: true ends the program.
    virtual bool doubleClickEnds(int x, int y) = 0;
};

enum class EndReason { Close, DoubleClick, Signal };

// Runs until the window is closed (or Escape is pressed in full screen), a double-click ends
// the program, or an ending signal (SIGTERM, SIGINT, SIGHUP) arrives; from its start such a
// signal is only noted (ending_signals::ready). F11 switches between window and full screen.
// Timers fire from computed deadlines: the loop sleeps on the display connection until the
// earliest one, and a tick that fell due while the thread was busy is not made up.
EndReason runEventLoop(Window& window, LoopClient& client);

// Whether the user has closed the window and the request waits in the queue for the loop
// (asked while the loop is blocked in a game; the events must have been pumped).
bool closeRequestWaiting();

}  // namespace platform
