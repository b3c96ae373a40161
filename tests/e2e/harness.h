// Drives the real keldora binary under an X display as a person would: a hall folder of its
// own, real key presses and clicks (through the server's XTest extension), screenshots read
// back as pixels, the trace log.
#pragma once

#include <chrono>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/hall_run.h"
#include "support/x_windows.h"
#include "ui/picture.h"

namespace e2e {

using kit::json;
using namespace std::chrono_literals;

using kit::HallFiles;
using kit::Outcome;
using kit::RunOptions;
using kit::run;
using kit::runCaptured;
using kit::waitUntil;
using kit::x::KeyEvent;

struct Screenshot {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    ui::Rgb at(int x, int y) const {
        const std::uint32_t p = pixels[std::size_t(y) * width + x];
        return ui::Rgb{std::uint8_t(p >> 16), std::uint8_t(p >> 8), std::uint8_t(p)};
    }
    // Written as PNG-free PPM, for looking at a failure.
    void save(const std::string& path) const;
};

struct WindowGeometry {
    int x, y, width, height;
};

class ScreenOfItsOwn;

// The real program in a hall folder of its own (see support/hall_run.h), as a test meets it:
// a wait that times out fails the test, and every run that got through start-up must replay
// from its trace alone when it ends.
class Hall : public kit::HallRun {
public:
    explicit Hall(const HallFiles& files, const std::vector<std::string>& environment = {})
        : Hall(RunOptions{.environment = environment}, files) {}
    Hall(const RunOptions& options, const HallFiles& files);
    // On a screen of the test's own: the program shows its window there, and window() and
    // the keys go there too.
    Hall(ScreenOfItsOwn& screen, const HallFiles& files);
    ~Hall();

    unsigned long window(std::chrono::milliseconds timeout = 10s);
    void keyDown(const std::string& key);
    void keyUp(const std::string& key);
    // Keys let go and pressed in one go, the pauses between them kept by the server: {{"z",
    // false}, {"x", false}, {"x", true, 5ms}} lets go of both and presses X again 5 ms later.
    void keys(const std::vector<KeyEvent>& events);

    // The trace record waited for (searching from the record after the last one returned by
    // a wait); fails the test on time-out.
    json waitFor(const std::function<bool(const json&)>& match, std::chrono::milliseconds timeout = 10s);
    json waitForTick(const std::function<bool(const json&)>& match, std::chrono::milliseconds timeout = 10s);
    // The hall has come to rest (its ticks stand still, what it drew shown): the next rest
    // record that begins one.
    json waitForRest(std::chrono::milliseconds timeout = 10s);
    // Wakes the hall with a key it does not read (Shift) and waits until it is at rest again,
    // everything the display sent it before the key taken and shown.
    void waitUntilStill();

    WindowGeometry geometry();
    std::string caption();
    // A property of the window as 32-bit items (Motif hints, icon, size hints…).
    std::vector<long> property(const char* name);
    // WM_NORMAL_HINTS' minimum and maximum size: {min w, min h, max w, max h}.
    std::vector<int> sizeLimits();
    Screenshot screenshot();

    // At a point of the window's client area.
    void doubleClick(int x, int y);
    void click(int x, int y);
    // What the window manager does when the user presses the close button.
    void closeWindow();

private:
    ScreenOfItsOwn* screen_ = nullptr;
    unsigned long ownScreenWindow_ = 0;
};

// The window whose title is `title`, if one is mapped (for the error box).
unsigned long findWindowByTitle(const std::string& title, std::chrono::milliseconds timeout);

// Where a window is on the screen and its size.
WindowGeometry geometryOf(unsigned long window);
// The window's pixels as they are on the screen now.
Screenshot screenshotOf(unsigned long window);
// Waits until `text` shows in the window, drawn in the error window's font in dark ink on a
// light ground, anywhere in it; false when it does not within the time.
bool waitForText(unsigned long window, const std::string& text, std::chrono::milliseconds timeout = 10s);
// What the window manager does when the user presses a window's close button.
void closeWindow(unsigned long window);
// Clicks at a point of the window's client area.
void clickAt(unsigned long window, int x, int y);

using kit::x::windowsOf;

// Gives `window` the focus and types one key into it.
void pressKey(unsigned long window, const std::string& key);

// The display's size.
std::pair<int, int> screenSize();

// Puts the pointer at a point of the window's client area.
void movePointerInto(unsigned long window, int x, int y);
// The pointer's cursor as the server shows it now: its width, height and pixels (XFixes).
std::vector<unsigned long> cursorImage();

// A plain white window over a part of the screen, as another program's window would cover
// it (no window manager places it); gone with this.
class Cover {
public:
    explicit Cover(const WindowGeometry& area);
    ~Cover();
    Cover(const Cover&) = delete;
    Cover& operator=(const Cover&) = delete;

private:
    unsigned long window_ = 0;
};

// A virtual display of a given size, started for a test and ended with it.
class ScreenOfItsOwn {
public:
    ScreenOfItsOwn(int width, int height);
    ~ScreenOfItsOwn();
    ScreenOfItsOwn(const ScreenOfItsOwn&) = delete;
    ScreenOfItsOwn& operator=(const ScreenOfItsOwn&) = delete;
    // For DISPLAY ("" when the server did not start).
    const std::string& name() const { return name_; }
    // Where the window of process `pid` is once it is mapped (nothing within 10 s).
    std::optional<WindowGeometry> windowOf(int pid);

    // The window of process `pid` once it is mapped (0: none within 10 s); with `title`, the
    // one of that title.
    unsigned long windowIdOf(int pid, const std::string& title = "");
    // The test's own connection to this screen (nullptr once it has ended).
    void* display() const { return display_; }
    // Runs xdotool on this screen.
    void xdotool(const std::vector<std::string>& arguments) const;
    // The server goes away at once, as one that crashed.
    void end();

private:
    int pid_ = -1;
    std::string name_;
    void* display_ = nullptr;
};

// A real window manager (openbox) on the display for as long as this lives: the program's
// windows get its frames and close buttons, its liveness pings and its focus handling.
class WindowManager {
public:
    // Returns once the manager has taken over the screen (fails the test if it does not).
    WindowManager();
    ~WindowManager();
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

    // The middle of the close button on the frame around `window`, in screen coordinates.
    std::optional<std::pair<int, int>> closeButton(unsigned long window);
    // The title the manager shows for the window (it adds "Not Responding" when the window
    // fails to answer its pings).
    std::string visibleName(unsigned long window);

private:
    int pid_ = -1;
};

// The window that has the keyboard focus.
unsigned long focusedWindow();
// Clicks at a point of the screen.
void clickOnScreen(int x, int y);

// --- Small halls written in the tests themselves, and keys held the way a person holds them:
// down until the trace shows the effect, then up again, whatever happens in between.

// A map file from rows of exactly 15 characters, row 0 first. "=" is a cell without a tile:
// wall in rows 0 to 3, bare floor below (a blank would be floor too, but shows a change
// machine). Missing rows are all "=". The figure starts in row 4, column 7.
std::string hallMap(const std::vector<std::string_view>& rows);

// A hall folder with `map` and `gameList` (by default one game, gridlee).
HallFiles filesFor(const std::string& map, const std::string& gameList = "[GAME],gridlee,Gridlee,[END]\r\n");

// A key held for as long as this lives.
class HeldKey {
public:
    HeldKey(Hall& hall, std::string key) : hall_(hall), key_(std::move(key)) { hall_.keyDown(key_); }
    ~HeldKey() { release(); }
    HeldKey(const HeldKey&) = delete;
    HeldKey& operator=(const HeldKey&) = delete;
    void release() {
        if (held_) hall_.keyUp(key_);
        held_ = false;
    }

private:
    Hall& hall_;
    std::string key_;
    bool held_ = true;
};

// Holds `key` until a tick matches, then lets go; returns that tick.
json holdUntil(Hall& hall, const std::string& key, const std::function<bool(const json&)>& match);

// --- A game that runs until it is ended, for the tests of the ways a game is ended.

// A hall with machine 1 left of the start cell, whose game runs until it is ended, with a
// child of its own in its process group. `onTerm` is what the stand-in does with SIGTERM (its
// child inherits it). It writes emulator.pid and child.pid.
HallFiles hallWithLongGame(const std::string& onTerm = "");
// The example hall, started with `arguments`.
HallFiles exampleWith(std::vector<std::string> arguments);
// The hall's window once it has come to rest, what it drew shown.
Screenshot settled(Hall& hall);

struct Game {
    int emulator;
    int child;
};

// Turns the figure to machine 1 (left of the start cell) and opens its panel; returns once
// the panel waits for a button.
void openThePanelOfMachineOne(Hall& hall);

// Opens the panel of machine 1 and starts its game; returns once the game runs.
Game startTheLongGame(Hall& hall);

// The front end has ended the game, all of it, then itself with `status`, its last record
// `end`, the game's launch record telling that `gameSignal` ended it.
void expectEndedWithTheGame(Hall& hall, const Game& game, const json& end, int gameSignal, int status = 0);

// A process that has neither ended nor become a zombie.
bool stillRunning(int pid);

// The number a file written by a stand-in holds, once it is there (-1 and a failure when it
// never comes).
int waitForNumber(const Hall& hall, const std::string& name, std::chrono::milliseconds timeout = 10s);

// The program's window is up and its walk tick running.
void started(Hall& hall);

// A walk tick with the figure at rest in the given cell.
bool atRest(const json& tick, int figureColumn, int figureRow);

// The tick records after `from` (an index into records()).
std::vector<json> ticksSince(Hall& hall, std::size_t from);

}  // namespace e2e
