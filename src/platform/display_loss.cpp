#include "platform/display_loss.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace platform::display_loss {
namespace {

volatile sig_atomic_t lost = 0;
int serverWaits = 0;  // ServerWaits held
int leavingStatus = 1;
Display* watched = nullptr;
char what[160] = "";
std::vector<::Window> windows;  // ours, not yet destroyed by us

void note(const char* cause) {
    if (!lost) std::snprintf(what, sizeof what, "%s", cause);
    lost = 1;
}

// The first error says what went wrong; those that follow are its echoes.
int onProtocolError(Display* display, XErrorEvent* error) {
    if (!lost) {
        char text[96] = "";
        XGetErrorText(display, error->error_code, text, sizeof text);
        char cause[sizeof what];
        std::snprintf(cause, sizeof cause, "X error %s on request %d", text, int(error->request_code));
        note(cause);
    }
    return 0;
}

int onConnectionError(Display*) {
    note("the connection to the X server was lost");
    return 0;
}

// Called after the handler above, where Xlib would otherwise exit; returning leaves the
// display dead but the process running, but for a wait on the server's answer, which would
// never end.
void onConnectionErrorExit(Display*, void*) {
    if (serverWaits > 0) leave();
}

// Sees every X event as SDL reads it (and drops the copy SDL makes for the application, but
// for the keys' presses and releases: the event loop counts F11's itself).
int onEvent(void*, SDL_Event* event) {
    if (event->type != SDL_SYSWMEVENT) return 1;
    const SDL_SysWMmsg* message = event->syswm.msg;
    if (!message || message->subsystem != SDL_SYSWM_X11) return 0;
    const XEvent& x = message->msg.x11.event;
    if (x.type == DestroyNotify && std::count(windows.begin(), windows.end(), x.xdestroywindow.window) > 0)
        note("a window of the program was destroyed by another program");
    return x.type == KeyPress || x.type == KeyRelease;
}

bool x11Of(SDL_Window* window, SDL_SysWMinfo& info) {
    SDL_VERSION(&info.version);
    return window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11;
}

}  // namespace

void watch(SDL_Window* window) {
    SDL_SysWMinfo info;
    if (!x11Of(window, info)) return;
    windows.push_back(info.info.x11.window);
    if (watched == info.info.x11.display) return;
    watched = info.info.x11.display;
    XSetErrorHandler(onProtocolError);
    XSetIOErrorHandler(onConnectionError);
    XSetIOErrorExitHandler(watched, onConnectionErrorExit, nullptr);
    SDL_SetEventFilter(onEvent, nullptr);
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

void forget(SDL_Window* window) {
    SDL_SysWMinfo info;
    if (x11Of(window, info)) windows.erase(std::remove(windows.begin(), windows.end(), info.info.x11.window), windows.end());
}

ServerWait::ServerWait() { ++serverWaits; }
ServerWait::~ServerWait() { --serverWaits; }

bool happened() { return lost != 0; }

void leave() {
    std::fprintf(stderr, "keldora: the display went away: %s\n", what);
    std::fflush(nullptr);
    _exit(leavingStatus);
}

void setLeavingStatus(int status) { leavingStatus = status; }

}  // namespace platform::display_loss
