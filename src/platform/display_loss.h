// The X display can go away under the program: the server ends or is killed, the connection
// breaks, another client destroys the hall window (`xdotool windowclose`) or kills the
// program's connection (xkill). Xlib's own handlers would then end the process on the spot,
// leaving a running game behind and the trace without its records. These handlers only note
// what happened, and Xlib carries on with a dead display whose calls do nothing (but a wait
// for the server's answer: ServerWait): every wait
// (the event loop, the wait for a game, an error window) asks happened() and winds up as on
// an ending signal, the game ended first; the program then ends with status 1 and touches the
// display no more.
#pragma once

#include <string>

struct SDL_Window;

namespace platform::display_loss {

// Takes over Xlib's error handlers from SDL's and Xlib's own (once) and watches `window`: its
// destruction by another client is the display's going away for this program. Called once
// the window is made.
void watch(SDL_Window* window);
// Before the program destroys `window` itself.
void forget(SDL_Window* window);

// Held around a call in which SDL blocks until the server answers (a window destroyed waits
// for its unmapping): a connection lost there cannot be returned from, as Xlib would wait on the
// dead display for ever, so the process ends at once, status 1, as leave() does. Held only where
// the program has nothing left to write: its end record comes before its window closes.
class ServerWait {
public:
    ServerWait();
    ~ServerWait();
    ServerWait(const ServerWait&) = delete;
    ServerWait& operator=(const ServerWait&) = delete;
};

// Whether the display has gone away.
bool happened();

// One line on standard error says the display went away and why ("the connection to the X
// server was lost", the X error, or the window destroyed by another program), and the program ends at
// once, status 1, without touching the dead display again (closing a window on it could wait
// for ever).
[[noreturn]] void leave();

// The status leave() ends the program with, instead of 1 (a locked cabinet's own).
void setLeavingStatus(int status);

}  // namespace platform::display_loss
