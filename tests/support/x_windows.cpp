#include "support/x_windows.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <stdexcept>
#include <thread>

namespace kit::x {

namespace {

Display* asDisplay(void* d) { return static_cast<Display*>(d); }

// A window that goes away between finding and using it is no reason to end the test: X's
// errors are ignored, on every connection of the process.
void ignoreErrors() {
    static const bool set = [] {
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
        return true;
    }();
    (void)set;
}

// Fake input needs the server's test extension.
void needTestExtension(Display* d) {
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(d, &event, &error, &major, &minor))
        throw std::runtime_error(std::string("the X server ") + DisplayString(d) +
                                 " has no XTEST extension: the tests cannot press keys or click on it");
}

// XTest's delay: how many milliseconds the server waits before the event (0: none).
unsigned long serverDelay(std::chrono::milliseconds t) { return t.count() > 0 ? static_cast<unsigned long>(t.count()) : 0; }

}  // namespace

void* display() {
    static Display* d = [] {
        Display* opened = XOpenDisplay(nullptr);
        if (!opened) throw std::runtime_error("these tests need an X display (run them through scripts/with-display.sh)");
        ignoreErrors();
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

std::vector<KeyEvent> press(const std::string& key) { return {{key, true}, {key, false}}; }

void focus(unsigned long window, void* display) {
    Display* d = asDisplay(display);
    if (!d) return;
    ignoreErrors();
    auto focused = [&] {
        Window w = 0;
        int revert = 0;
        XGetInputFocus(d, &w, &revert);
        return w == window;
    };
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (int tries = 0; !focused() && std::chrono::steady_clock::now() < until; ++tries) {
        // Asked again now and then: a window manager may have taken it back in between.
        if (tries % 20 == 0) {
            XSetInputFocus(d, window, RevertToParent, CurrentTime);
            XSync(d, False);
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
}

void sendKeys(const std::vector<KeyEvent>& events, void* display) {
    Display* d = asDisplay(display);
    if (!d) return;
    ignoreErrors();
    needTestExtension(d);
    // Every name checked before the first event goes, so that a wrong one leaves no key held.
    std::vector<KeyCode> codes;
    for (const KeyEvent& e : events) {
        const KeySym sym = XStringToKeysym(e.key.c_str());
        if (sym == NoSymbol) throw std::invalid_argument("no X key is named \"" + e.key + "\"");
        const KeyCode code = XKeysymToKeycode(d, sym);
        if (code == 0) throw std::invalid_argument("no key of the keyboard gives \"" + e.key + "\"");
        codes.push_back(code);
    }
    for (std::size_t i = 0; i < events.size(); ++i)
        XTestFakeKeyEvent(d, codes[i], events[i].down ? True : False, serverDelay(events[i].after));
    XSync(d, False);
}

void typeInto(unsigned long window, const std::vector<KeyEvent>& events, void* display) {
    focus(window, display);
    sendKeys(events, display);
}

void click(int x, int y, int count, std::chrono::milliseconds gap, void* display) {
    Display* d = asDisplay(display);
    if (!d) return;
    ignoreErrors();
    needTestExtension(d);
    XTestFakeMotionEvent(d, DefaultScreen(d), x, y, CurrentTime);
    for (int i = 0; i < count; ++i) {
        XTestFakeButtonEvent(d, Button1, True, i == 0 ? CurrentTime : serverDelay(gap));
        XTestFakeButtonEvent(d, Button1, False, CurrentTime);
    }
    XSync(d, False);
}

}  // namespace kit::x
