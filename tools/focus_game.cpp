// A stand-in game for the end-to-end tests that, as an emulator does, shows a window of its own
// and takes the keyboard's focus. It writes "focused" to the file its first argument names once
// it has the focus, then a line for each key it gets ("down z", "up x"), and runs until it is
// ended.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: focus_game KEYS-FILE\n");
        return 2;
    }
    std::FILE* out = std::fopen(argv[1], "w");
    Display* display = XOpenDisplay(nullptr);
    if (!out || !display) return 1;
    const ::Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 320, 240, 0, 0, 0);
    XStoreName(display, window, "focus game");
    XSelectInput(display, window, KeyPressMask | KeyReleaseMask | StructureNotifyMask | FocusChangeMask);
    XMapRaised(display, window);
    for (XEvent e;;) {
        XNextEvent(display, &e);
        if (e.type == MapNotify) XSetInputFocus(display, window, RevertToParent, CurrentTime);
        if (e.type == FocusIn) std::fprintf(out, "focused\n");
        if (e.type == KeyPress || e.type == KeyRelease) {
            const char* name = XKeysymToString(XLookupKeysym(&e.xkey, 0));
            std::fprintf(out, "%s %s\n", e.type == KeyPress ? "down" : "up", name ? name : "?");
        }
        std::fflush(out);
    }
}
