#include "support/x_windows.h"

#include "support/hall_run.h"

#include <X11/Xlib.h>

#include <stdexcept>

namespace kit::x {

namespace {

Display* asDisplay(void* d) { return static_cast<Display*>(d); }

}  // namespace

void* display() {
    static Display* d = [] {
        Display* opened = XOpenDisplay(nullptr);
        if (!opened) throw std::runtime_error("these tests need an X display (run them through scripts/with-display.sh)");
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
        return opened;
    }();
    return d;
}

Property readProperty(unsigned long w, const char* name, void* display) {
    Display* d = asDisplay(display);
    Atom atom = XInternAtom(d, name, False);
    Atom type;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    Property p;
    if (XGetWindowProperty(d, w, atom, 0, 1 << 16, False, AnyPropertyType, &type, &format, &count, &after, &data) ==
            Success &&
        data) {
        p.format = format;
        if (format == 8) p.bytes.assign(reinterpret_cast<char*>(data), count);
        if (format == 32) p.items.assign(reinterpret_cast<long*>(data), reinterpret_cast<long*>(data) + count);
    }
    if (data) XFree(data);
    return p;
}

std::optional<long> cardinalProperty(unsigned long w, const char* name, void* display) {
    const Property p = readProperty(w, name, display);
    if (p.items.size() != 1) return std::nullopt;
    return p.items[0];
}

std::string textProperty(unsigned long w, const char* name) { return readProperty(w, name).bytes; }

bool viewable(unsigned long w, void* display) {
    XWindowAttributes a;
    return XGetWindowAttributes(asDisplay(display), w, &a) && a.map_state == IsViewable;
}

unsigned long findIn(unsigned long parentWindow, int depth, const std::function<bool(unsigned long)>& pred,
                     void* display) {
    Window root, parent, *children = nullptr;
    unsigned int n = 0;
    Window found = 0;
    if (XQueryTree(asDisplay(display), parentWindow, &root, &parent, &children, &n)) {
        for (unsigned i = 0; i < n && !found; ++i) {
            if (!viewable(children[i], display)) continue;
            if (pred(children[i])) found = children[i];
            else if (depth > 1) found = findIn(children[i], depth - 1, pred, display);
        }
        if (children) XFree(children);
    }
    return found;
}

unsigned long findTopLevel(const std::function<bool(unsigned long)>& pred) {
    return findIn(DefaultRootWindow(asDisplay(display())), 3, pred);
}

std::vector<unsigned long> windowsOf(int pid) {
    std::vector<unsigned long> found;
    findTopLevel([&](unsigned long w) {
        if (cardinalProperty(w, "_NET_WM_PID") == pid) found.push_back(w);
        return false;
    });
    return found;
}

void typeInto(unsigned long window, const std::vector<std::string>& arguments) {
    XSetInputFocus(asDisplay(display()), window, RevertToParent, CurrentTime);
    XSync(asDisplay(display()), False);
    std::vector<std::string> argv{"xdotool"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    run(argv);
}

}  // namespace kit::x
