// The X display as the harness and the end-to-end tests look at it: top-level windows found
// by a property, their properties read, keys typed into them. Window ids are X's `Window`
// and the display X's `Display*`; the X headers stay out of this one (their macros clash with
// GoogleTest's).
#pragma once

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

// Gives `window` the keyboard focus, then runs xdotool with `arguments` (a key press, a key
// held or let go).
void typeInto(unsigned long window, const std::vector<std::string>& arguments);

}  // namespace kit::x
