// What the event loop drives: the timers, the frame and the double-click. The hall program
// implements it; the platform's event loop calls it, all on the loop's thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "ui/compositor.h"
#include "ui/control.h"

namespace ui {

class LoopClient {
public:
    virtual ~LoopClient() = default;
    // The timers, in a fixed order; the loop watches their intervals.
    virtual std::vector<Timer*> timers() = 0;
    // The timer at `index` is due.
    virtual void timerDue(std::size_t index) = 0;
    // Brings the frame up to date and returns the areas to show again (none: nothing changed).
    virtual std::vector<Rect> updateFrame(Frame& frame) = 0;
    // The frame has been shown on screen (called after every present).
    virtual void presented() {}
    // A double-click at a pixel of the frame: true ends the program.
    virtual bool doubleClickEnds(int x, int y) = 0;
    // A key went down, any key (the hall's polls read only some). True when that key has done
    // all it does (it woke the hall from attract mode): the loop gives it no meaning of its own.
    virtual bool keyPressed() { return false; }
    // The window has gone to full screen (true) or back to a window; also once as the loop starts.
    virtual void fullScreenChanged(bool /*on*/) {}
    // Asked after the timers: true ends the program (the player held the button that leaves).
    virtual bool leaveRequested() { return false; }
    // Asked after the timers: whether nothing moves and nothing is held, so that the timers
    // may stand still until input comes (the ticks that do not run would change nothing).
    virtual bool atRest() { return false; }
    // While at rest: how long it may last before a tick has something to do again (attract
    // mode's idle time running out); none: as long as nothing happens.
    virtual std::optional<std::int64_t> restLimitMs() { return std::nullopt; }
    // The timers stand still from now on, until input comes.
    virtual void restBegins() {}
    // The timers run again after a rest in which ticks of `ms` did not run (0: none fell due);
    // the tick due at the end runs after this, as it would have.
    virtual void rested(std::int64_t /*ms*/) {}
};

}  // namespace ui
