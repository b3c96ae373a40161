// The X display as the harness and the end-to-end tests look at it: top-level windows found
// by a property, their properties read, keys typed and clicks made into them. Window ids are
// X's `Window` and the display X's `Display*`; the X headers stay out of this one (their
// macros clash with GoogleTest's).
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kit::x {

// The display named by DISPLAY, opened once; throws when there is none (run the tests
// through scripts/with-display.sh). A window that goes away between finding and reading it
// reads as having nothing.
void* display();

// A window property as the server holds it: its item size (8, 16 or 32 bits; 0 when the
// window has no such property) and its items, 32-bit ones as longs.
struct Property {
    int format = 0;
    std::string bytes;
    std::vector<long> items;
};
Property readProperty(unsigned long window, const char* name, void* display = x::display());
std::optional<long> cardinalProperty(unsigned long window, const char* name, void* display = x::display());
std::string textProperty(unsigned long window, const char* name);
bool viewable(unsigned long window, void* display = x::display());

// The first viewable window below `parent`, `depth` levels down at most, for which `pred`
// holds (0 when none): the root's children are the programs' windows, and under a window
// manager the windows inside its frames.
unsigned long findIn(unsigned long parent, int depth, const std::function<bool(unsigned long)>& pred,
                     void* display = x::display());
unsigned long findTopLevel(const std::function<bool(unsigned long)>& pred);

// The mapped top-level windows of process `pid`.
std::vector<unsigned long> windowsOf(int pid);

// Keys and clicks go to the server through its test extension (XTest) on this process's own
// connection, as the keyboard's and the mouse's would: each call returns once the server has
// taken its events, so a key is down from one call to the next however busy the machine is,
// and a pause inside a run of events is kept by the server, not by this process.

// A key going down or up, by X keysym name ("Right", "z", "F11", "Control_L"; no Shift is
// pressed with it), `after` the event before it.
struct KeyEvent {
    std::string key;
    bool down = true;
    std::chrono::milliseconds after{0};
};
// A key pressed: down, then up at once.
std::vector<KeyEvent> press(const std::string& key);

// Gives `window` the keyboard focus and waits until the server says it has it (up to 10 s:
// a window manager may hand it on).
void focus(unsigned long window, void* display = x::display());

// Sends the events in order. A key name X does not know, or one no key of the keyboard gives,
// throws std::invalid_argument naming it; a server without the test extension throws
// std::runtime_error. On a connection already closed (nullptr) nothing is sent.
void sendKeys(const std::vector<KeyEvent>& events, void* display = x::display());

// Gives `window` the focus, then sends the events.
void typeInto(unsigned long window, const std::vector<KeyEvent>& events, void* display = x::display());

// The pointer moved to a point of the screen, then button 1 clicked there `count` times,
// `gap` apart.
void click(int x, int y, int count = 1, std::chrono::milliseconds gap = std::chrono::milliseconds(0),
           void* display = x::display());

}  // namespace kit::x
