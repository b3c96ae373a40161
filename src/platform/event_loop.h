// The one event loop: window events, timer ticks at their deadlines, redraws when needed.
#pragma once

#include <functional>

#include "platform/input_wake.h"
#include "ui/loop_client.h"

namespace platform {

class Window;

enum class EndReason { Close, DoubleClick, Signal, Display, Hold };

// Runs until the window is closed (or Escape is pressed in full screen), a double-click ends
// the program, the client asks to leave after a tick (a button held in full screen), an ending
// signal (SIGTERM, SIGINT, SIGHUP…) arrives, or the display goes away (display_loss; the
// display must not be used again then); from its start such a signal is only noted
// (ending_signals::ready). F11 switches between window and full screen, and the client is
// told (ui::LoopClient::fullScreenChanged), as it is once at the start.
// Timers fire from computed deadlines: the loop sleeps on the display connection until the
// earliest one, and a tick that fell due while the thread was busy is not made up.
//
// While the client is at rest (ui::LoopClient::atRest) after a tick, with no event come since,
// no window switch under way and every source in `wake` able to wake it, the timers stand
// still: the loop waits on the display, the ending signals and `wake`'s descriptors with no
// timeout (or until the client's rest limit). When it wakes, the ticks that fell due meanwhile
// but the last are passed over, told to the client as time rested (LoopClient::rested), and the
// last runs at its deadline, so the timers keep their phase as if they had run all along.
// `mayEnd`, when given, is asked about each of the player's ends (Close, DoubleClick, Hold):
// one it refuses does nothing and the loop goes on. Signals and the display always end it.
using EndGate = std::function<bool(EndReason)>;
EndReason runEventLoop(Window& window, ui::LoopClient& client, InputWake* wake = nullptr, const EndGate& mayEnd = {});

// Whether the user has closed the window and the request waits in the queue for the loop, or
// the display has gone away (asked while the loop is blocked in a game; the events must have
// been pumped).
bool closeRequestWaiting();

// While the window shows how far the first start has come and no loop runs: services the
// window (Window::serviceWhileBlocked) and tells whether the user asked to end there, by
// closing the window or pressing Escape, or the display went away.
bool endAskedWhileBlocked(Window& window);

// While the loop is blocked in a game and the devices are read all the same, their motions
// and presses pile up in SDL's queue with nobody to take them: drops them (a device's
// arrival or removal stays queued).
void dropQueuedDeviceInput();

}  // namespace platform
