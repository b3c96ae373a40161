/*
 * Runs the program at KELDORA_BINARY under X11, sends it keys and clicks, and judges it by its
 * trace records, window properties and pixels. Hall builds on kit::HallRun and turns a wait that
 * runs out into a test failure; on destruction it also replays the trace. WindowManager and
 * ScreenOfItsOwn run openbox and Xvfb as child processes and reap them when destroyed. A
 * ScreenOfItsOwn must outlive the Hall started on it, because the Hall keeps a pointer to it. The
 * free functions towards the end build input files and chain the waits into longer scenarios.
 */
#include "e2e/harness.h"

#include "app/replay.h"
#include "support/x_windows.h"

#include "platform/error_window.h"
#include "platform/font_rasterizer.h"

#include <gtest/gtest.h>
// X11's headers define macros (None, Bool, Status) that clash with GoogleTest's: include last.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xfixes.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <thread>

extern char** environ;

namespace e2e {

namespace {

Display* display() { return static_cast<Display*>(kit::x::display()); }

using kit::slurp;
using kit::x::cardinalProperty;
using kit::x::findIn;
using kit::x::findTopLevel;
using kit::x::readProperty;
using kit::x::textProperty;
using kit::x::viewable;

}  // namespace

// Writes a binary PPM: a text header, then three bytes per pixel in the order red, green, blue.
// The top byte of a pixel is dropped, so 0x00FF8000 becomes FF 80 00.
void Screenshot::save(const std::string& path) const {
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << width << " " << height << "\n255\n";
    for (std::uint32_t p : pixels) {
        const char rgb[3] = {char(p >> 16), char(p >> 8), char(p)};
        out.write(rgb, 3);
    }
}

Hall::Hall(const RunOptions& options, const HallFiles& files) : kit::HallRun(KELDORA_BINARY, files, options) {
    EXPECT_TRUE(started()) << "cannot start " << KELDORA_BINARY;
}

// The program is sent to the other screen through DISPLAY in its environment. The delegated
// constructor has already started it by the time screen_ is set.
Hall::Hall(ScreenOfItsOwn& screen, const HallFiles& files)
    : Hall(RunOptions{.environment = {"DISPLAY=" + screen.name()}}, files) {
    screen_ = &screen;
}

// On a screen of its own the timeout is not used: windowIdOf has its own limit of ten seconds. A
// found id is kept for later calls, while a 0 is not, so the next call searches again.
unsigned long Hall::window(std::chrono::milliseconds timeout) {
    if (!screen_) return kit::HallRun::window(timeout);
    if (!ownScreenWindow_) ownScreenWindow_ = screen_->windowIdOf(pid());
    return ownScreenWindow_;
}

void Hall::keyDown(const std::string& key) { keys({{key, true}}); }

// On a screen of its own the release goes straight to the display, without the window lookup that
// keys() makes.
void Hall::keyUp(const std::string& key) {
    if (!screen_) return kit::HallRun::keyUp(key);
    kit::x::sendKeys({{key, false}}, screen_->display());
}

// Needs the program's window, so the first call may block until window() has found it.
void Hall::keys(const std::vector<KeyEvent>& events) {
    kit::x::typeInto(window(), events, screen_ ? screen_->display() : kit::x::display());
}

Hall::~Hall() {
    kill();
    // Every run that got through start-up replays from its trace alone, without a display.
    if (std::ifstream trace(dir() + "/trace.jsonl"); slurp(dir() + "/trace.jsonl").find("\"ev\":\"start\"") != std::string::npos) {
        // slurp read the file separately, so this stream still stands at the first record.
        const replay::Outcome replayed = replay::run(trace);
        if (!replayed.matches)
            ADD_FAILURE() << "the run's trace does not replay: " << replayed.message;
    }
    // Checked after the replay, so that a trace that does not replay also keeps the folder.
    if (::testing::Test::HasFailure()) {
        keepFolder();
        std::fprintf(stderr, "e2e: the failed run's folder is kept: %s\n", dir().c_str());
    }
}

// A timeout is a non-fatal failure: the test goes on with a null json, and the message tells
// whether the program had already ended.
json Hall::waitFor(const std::function<bool(const json&)>& match, std::chrono::milliseconds timeout) {
    if (std::optional<json> found = kit::HallRun::waitFor(match, timeout)) return *found;
    ADD_FAILURE() << "no matching trace record within " << timeout.count() << " ms" << (running() ? "" : " (the program has ended)")
                  << "; last: " << lastRecord();
    return json();
}

// match is called for tick records alone, so it may index fields that other records lack.
json Hall::waitForTick(const std::function<bool(const json&)>& match, std::chrono::milliseconds timeout) {
    return waitFor([&](const json& j) { return j.value("ev", "") == "tick" && match(j); }, timeout);
}

json Hall::waitForRest(std::chrono::milliseconds timeout) {
    return waitFor([](const json& j) { return j.value("ev", "") == "rest" && j.value("on", false); }, timeout);
}

// Returns at a rest that begins after the call. The loop first uses up the records already
// written, with a zero timeout, as an old rest among them would otherwise satisfy the last wait.
void Hall::waitUntilStill() {
    while (kit::HallRun::waitFor([](const json&) { return true; }, 0ms)) {
    }
    // Tapping Shift provokes a fresh tick; waiting for that tick before the rest puts the two in
    // order.
    keys({{"Shift_L", true}, {"Shift_L", false}});
    waitForTick([](const json&) { return true; });
    waitForRest();
}

WindowGeometry Hall::geometry() { return geometryOf(window()); }

std::vector<long> Hall::property(const char* name) { return readProperty(window(), name).items; }

// Gives minimum width and height, then maximum width and height. The result is empty when the
// window has no size hints or when either limit is not flagged as set.
std::vector<int> Hall::sizeLimits() {
    XSizeHints hints{};
    long supplied = 0;
    if (!XGetWMNormalHints(display(), window(), &hints, &supplied)) return {};
    if (!(hints.flags & PMinSize) || !(hints.flags & PMaxSize)) return {};
    return {hints.min_width, hints.min_height, hints.max_width, hints.max_height};
}

std::string Hall::caption() { return textProperty(window(), "_NET_WM_NAME"); }

Screenshot Hall::screenshot() { return screenshotOf(window()); }

void Hall::click(int x, int y) { clickAt(window(), x, y); }

// x and y count from the window's corner; the click needs screen coordinates, hence the offset.
void Hall::doubleClick(int x, int y) {
    const WindowGeometry g = geometry();
    kit::x::click(g.x + x, g.y + y, 2, 60ms);
}

// The qualification is needed: inside the class the plain name finds this member, which takes no
// argument.
void Hall::closeWindow() { e2e::closeWindow(window()); }

// Polls every 10 ms and returns 0 when time runs out, without reporting a failure; the caller has
// to check. A zero timeout returns 0 without looking.
unsigned long findWindowByTitle(const std::string& title, std::chrono::milliseconds timeout) {
    const auto until = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < until) {
        Window w = findTopLevel([&](Window c) {
            if (textProperty(c, "_NET_WM_NAME") == title) return true;
            // Falls back to the older WM_NAME for windows whose _NET_WM_NAME is absent or
            // different. The comparison must come before XFree releases the string.
            char* name = nullptr;
            const bool same = XFetchName(display(), c, &name) && name && title == name;
            if (name) XFree(name);
            return same;
        });
        if (w) return w;
        std::this_thread::sleep_for(10ms);
    }
    return 0;
}

WindowGeometry geometryOf(unsigned long window) {
    XWindowAttributes a;
    XGetWindowAttributes(display(), window, &a);
    // The x and y in the attributes are relative to the parent, which is a frame once a window
    // manager has reparented the window. Translating the window's (0, 0) to the root gives screen
    // coordinates either way.
    int x = 0, y = 0;
    Window child;
    XTranslateCoordinates(display(), window, DefaultRootWindow(display()), 0, 0, &x, &y, &child);
    return WindowGeometry{x, y, a.width, a.height};
}

// With no source window given, the pointer moves wherever it was before. The sync makes sure the
// server has handled the move on return.
void movePointerInto(unsigned long window, int x, int y) {
    XWarpPointer(display(), 0, window, 0, 0, 0, 0, x, y);
    XSync(display(), False);
}

// The result is width, height, then the pixels row by row, so comparing two results also compares
// the sizes. It is empty after a failure.
std::vector<unsigned long> cursorImage() {
    std::vector<unsigned long> image;
    XFixesCursorImage* cursor = XFixesGetCursorImage(display());
    if (!cursor) {
        ADD_FAILURE() << "cannot read the cursor (no XFixes?)";
        return image;
    }
    image = {cursor->width, cursor->height};
    image.insert(image.end(), cursor->pixels, cursor->pixels + std::size_t(cursor->width) * cursor->height);
    XFree(cursor);
    return image;
}

Cover::Cover(const WindowGeometry& area) {
    Display* d = display();
    XSetWindowAttributes attributes{};
    // Override-redirect keeps a window manager from framing, moving or refusing the window, so it
    // lies exactly over the given area.
    attributes.override_redirect = True;
    attributes.background_pixel = WhitePixel(d, DefaultScreen(d));
    window_ = XCreateWindow(d, DefaultRootWindow(d), area.x, area.y, unsigned(area.width), unsigned(area.height), 0,
                            CopyFromParent, InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel, &attributes);
    XMapRaised(d, window_);
    XSync(d, False);
}

Cover::~Cover() {
    XDestroyWindow(display(), window_);
    XSync(display(), False);
}

// Syncs first, so that requests sent earlier on this connection are carried out before the pixels
// are read. On failure the returned screenshot has no pixels.
Screenshot screenshotOf(unsigned long window) {
    XSync(display(), False);
    const WindowGeometry g = geometryOf(window);
    Screenshot s;
    XImage* img = XGetImage(display(), window, 0, 0, unsigned(g.width), unsigned(g.height), AllPlanes, ZPixmap);
    if (!img) {
        ADD_FAILURE() << "cannot read the window's pixels";
        return s;
    }
    s.width = g.width;
    s.height = g.height;
    s.pixels.resize(std::size_t(g.width) * g.height);
    for (int y = 0; y < g.height; ++y)
        for (int x = 0; x < g.width; ++x) s.pixels[std::size_t(y) * g.width + x] = std::uint32_t(XGetPixel(img, x, y));
    XDestroyImage(img);
    return s;
}

namespace {

// Whether the glyphs of `run` show with their top-left corner at (x, y): the solid ink of
// the glyphs is dark there and the ground around it light, but for a few pixels.
bool inkAt(const Screenshot& s, const ui::GlyphRun& run, int x, int y) {
    int wrong = 0;
    // Two percent of the area may be wrong: a run of 100 by 20 pixels allows 40, and the 41st ends
    // the comparison. This early exit keeps the search in showsText affordable.
    const int allowed = run.width * run.height / 50;
    for (int ry = 0; ry < run.height; ++ry)
        for (int rx = 0; rx < run.width; ++rx) {
            const unsigned c = run.coverage[std::size_t(ry) * run.width + rx];
            if (c > 40 && c < 200) continue;  // edges: blended, either way
            const bool dark = s.at(x + rx, y + ry).g < 128;
            // Coverage of 200 and more must be dark and 40 or less must be light. A light pixel
            // under coverage 255 counts as wrong, and so does a dark one under coverage 10.
            if (dark != (c >= 200) && ++wrong > allowed) return false;
        }
    return true;
}

// Tries every position where the run fits whole, so inkAt never reads outside the screenshot. A
// run of zero width is refused, since with no pixels to contradict it, it would match anywhere.
bool showsText(const Screenshot& s, const ui::GlyphRun& run) {
    if (run.width == 0 || run.width > s.width || run.height > s.height) return false;
    for (int y = 0; y + run.height <= s.height; ++y)
        for (int x = 0; x + run.width <= s.width; ++x)
            if (inkAt(s, run, x, y)) return true;
    return false;
}

}  // namespace

// Compares pixels with the text as rendered in the error window's font, so the same words in
// another font or size are not expected to match. The window is looked at once even with a zero
// timeout.
bool waitForText(unsigned long window, const std::string& text, std::chrono::milliseconds timeout) {
    platform::FontRasterizer fonts;
    const ui::GlyphRun run = fonts.render(platform::errorWindowFont(), text);
    const auto until = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (showsText(screenshotOf(window), run)) return true;
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(20ms);
    }
}

// Asks the window to close, as a window manager does for its close button, instead of destroying
// it. The program receives the message and can run its own shutdown.
void closeWindow(unsigned long window) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = window;
    e.xclient.message_type = XInternAtom(display(), "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = long(XInternAtom(display(), "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server delivers the event to the client that created the
    // window.
    XSendEvent(display(), window, False, NoEventMask, &e);
    XSync(display(), False);
}

void clickAt(unsigned long window, int x, int y) {
    const WindowGeometry g = geometryOf(window);
    kit::x::click(g.x + x, g.y + y);
}

void pressKey(unsigned long window, const std::string& key) { kit::x::typeInto(window, kit::x::press(key)); }

std::pair<int, int> screenSize() {
    return {DisplayWidth(display(), DefaultScreen(display())), DisplayHeight(display(), DefaultScreen(display()))};
}

namespace {

// A manager that has gone leaves its name on the root, and the next one may get the same
// window id for its own: cleared, the name says only that a manager has taken over (it
// sets the name once it redirects the windows' mapping to itself).
void forgetWindowManager() {
    XDeleteProperty(display(), DefaultRootWindow(display()), XInternAtom(display(), "_NET_SUPPORTING_WM_CHECK", False));
    XSync(display(), False);
}

}  // namespace

WindowManager::WindowManager() {
    forgetWindowManager();
    // The stock configuration, whatever the user's own says; no session manager.
    char* argv[] = {const_cast<char*>("openbox"), const_cast<char*>("--sm-disable"),
                    const_cast<char*>("--config-file"), const_cast<char*>("/etc/xdg/openbox/rc.xml"), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int rc = posix_spawnp(&pid, "openbox", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        ADD_FAILURE() << "cannot start openbox (scripts/setup.sh installs it)";
        return;
    }
    // Set only after a successful spawn; the destructor takes a value of zero or less to mean
    // there is nothing to stop.
    pid_ = pid;
    // Managing: the root names a window that names itself; and done starting: a window mapped
    // now shows in a frame of the manager's. (openbox drops the requests to map a window that
    // come while it starts, and that window stays unmapped: the probe asks again.)
    const Window root = DefaultRootWindow(display());
    auto named = [&] {
        const std::optional<long> check = cardinalProperty(root, "_NET_SUPPORTING_WM_CHECK");
        return check && cardinalProperty(Window(*check), "_NET_SUPPORTING_WM_CHECK") == check;
    };
    Window probe = 0;
    int tries = 0;
    auto framed = [&] {
        // Made on the first call and reused by later ones, so repeated polling leaves one window
        // to destroy.
        if (!probe) probe = XCreateSimpleWindow(display(), root, 0, 0, 16, 16, 0, 0, 0);
        // Asks on tries 0, 10, 20 and so on; with the 10 ms sleep between tries that is roughly
        // every 100 ms.
        if (tries++ % 10 == 0) {
            XMapWindow(display(), probe);
            XSync(display(), False);
        }
        Window r, parent, *children = nullptr;
        unsigned int n = 0;
        if (!XQueryTree(display(), probe, &r, &parent, &children, &n)) return false;
        if (children) XFree(children);
        // A parent other than the root means that the manager has put the probe into a frame.
        return parent != root && viewable(probe);
    };
    const auto until = std::chrono::steady_clock::now() + 20s;
    // named() is tested first, so the probe is not created until a manager has announced itself.
    // The 20 seconds cover both conditions together.
    while (!(named() && framed())) {
        if (std::chrono::steady_clock::now() > until) {
            ADD_FAILURE() << "openbox did not take over the screen";
            break;
        }
        std::this_thread::sleep_for(10ms);
    }
    if (probe) XDestroyWindow(display(), probe);
    XSync(display(), False);
}

WindowManager::~WindowManager() {
    // Also guards the call below: kill() with 0 or -1 would signal a whole set of processes.
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status;
    // Waits for the manager to be gone, retrying when a signal interrupts, so that its name is
    // cleared from the root after it can no longer set it.
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    forgetWindowManager();
}

// Returns the button's centre in screen coordinates, or nothing when the window has no frame or no
// square fits.
std::optional<std::pair<int, int>> WindowManager::closeButton(unsigned long window) {
    // The frame is the window's parent; its close button is the right-most small square in
    // the title bar (openbox's stock layout puts it last).
    Window root, frame, *children = nullptr;
    unsigned int n = 0;
    if (!XQueryTree(display(), window, &root, &frame, &children, &n) || frame == root) return std::nullopt;
    if (children) XFree(children);
    const WindowGeometry client = geometryOf(window);
    std::optional<std::pair<int, int>> best;
    auto rightMostButton = [&](Window w) {
        const WindowGeometry g = geometryOf(w);
        const bool small = g.width <= 32 && g.height <= 32 && g.width >= 8 && g.height >= 8;
        // The square must end at or above the client's top edge. With the client at y 40, an 18 by
        // 18 window at (300, 10) ends at 28 and gives the centre (309, 19); one further right
        // replaces it.
        if (small && g.y + g.height <= client.y && (!best || g.x + g.width / 2 > best->first))
            best = std::pair{g.x + g.width / 2, g.y + g.height / 2};
        // Never reports a match, so that findIn goes on to the remaining windows and the
        // right-most one wins.
        return false;
    };
    findIn(frame, 3, rightMostButton);
    return best;
}

std::string WindowManager::visibleName(unsigned long window) { return textProperty(window, "_NET_WM_VISIBLE_NAME"); }

// The result need not be a real window: X also reports None (0) or PointerRoot (1) here.
unsigned long focusedWindow() {
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(display(), &focus, &revert);
    return focus;
}

void clickOnScreen(int x, int y) { kit::x::click(x, y); }

// On failure name_ stays empty or is cleared again. If the server did start, pid_ is set all the
// same, so the destructor still ends it.
ScreenOfItsOwn::ScreenOfItsOwn(int width, int height) {
    // The server picks a free display number and writes it into a pipe.
    int numberPipe[2];
    if (pipe(numberPipe) != 0) return;
    // Width, height and a colour depth of 24 bits: 1280 and 720 give "1280x720x24".
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    const std::string fd = std::to_string(numberPipe[1]);
    char* argv[] = {const_cast<char*>("Xvfb"), const_cast<char*>("-displayfd"), const_cast<char*>(fd.c_str()),
                    const_cast<char*>("-noreset"), const_cast<char*>("-nolisten"), const_cast<char*>("tcp"),
                    const_cast<char*>("-screen"), const_cast<char*>("0"), const_cast<char*>(screen.c_str()), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child needs just the writing end, whose descriptor number it gets as an argument.
    posix_spawn_file_actions_addclose(&actions, numberPipe[0]);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int rc = posix_spawnp(&pid, "Xvfb", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // Our copy of the writing end must be closed before reading. Otherwise a server that died
    // without writing its number would leave the read blocked, as the pipe would never reach its
    // end.
    close(numberPipe[1]);
    if (rc != 0) {
        close(numberPipe[0]);
        ADD_FAILURE() << "cannot start Xvfb";
        return;
    }
    pid_ = pid;
    std::string number;
    char c;
    while (read(numberPipe[0], &c, 1) == 1 && c != '\n') number += c;
    close(numberPipe[0]);
    if (number.empty()) return;
    name_ = ":" + number;
    display_ = XOpenDisplay(name_.c_str());
    if (!display_) name_.clear();
}

// After end() both conditions are false and nothing is left to do here.
ScreenOfItsOwn::~ScreenOfItsOwn() {
    if (display_) XCloseDisplay(static_cast<Display*>(display_));
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status;
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
}

// Matches by the process id that the window declares in _NET_WM_PID; an empty title accepts any
// window of that process. Polls for up to ten seconds and returns 0 on timeout or without a
// connection.
unsigned long ScreenOfItsOwn::windowIdOf(int pid, const std::string& title) {
    Display* d = static_cast<Display*>(display_);
    if (!d) return 0;
    auto wanted = [&](Window w) {
        if (cardinalProperty(w, "_NET_WM_PID", d) != pid) return false;
        return title.empty() || readProperty(w, "_NET_WM_NAME", d).bytes == title;
    };
    const auto until = std::chrono::steady_clock::now() + 10s;
    while (std::chrono::steady_clock::now() < until) {
        if (const Window w = findIn(DefaultRootWindow(d), 1, wanted, d)) return w;
        std::this_thread::sleep_for(10ms);
    }
    return 0;
}

std::optional<WindowGeometry> ScreenOfItsOwn::windowOf(int pid) {
    const Window w = windowIdOf(pid);
    if (!w) return std::nullopt;
    XWindowAttributes a;
    XGetWindowAttributes(static_cast<Display*>(display_), w, &a);
    // Position relative to the parent is enough here: windowIdOf searches one level below the
    // root, so the parent is the root itself.
    return WindowGeometry{a.x, a.y, a.width, a.height};
}

void ScreenOfItsOwn::xdotool(const std::vector<std::string>& arguments) const {
    std::vector<std::string> argv{"xdotool"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    runCaptured(argv, {"DISPLAY=" + name_});
}

// Kills the server outright while programs may still be connected to it. Afterwards windowIdOf
// returns 0 at once, since there is no connection.
void ScreenOfItsOwn::end() {
    // Our own connection goes first: Xlib would end the test on its loss.
    if (display_) XCloseDisplay(static_cast<Display*>(display_));
    display_ = nullptr;
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    int status;
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    // The process has been reaped and its id may be reused, so the destructor must not signal it.
    pid_ = -1;
}

// Joins the rows into one line and fills up to 12 rows with '='. Five rows give 75 characters plus
// 7 times 15, so 180 before the line end. A row of the wrong length fails the test but is still
// added.
std::string hallMap(const std::vector<std::string_view>& rows) {
    std::string line;
    int n = 0;
    for (std::string_view row : rows) {
        EXPECT_EQ(row.size(), 15u) << "map row " << n << " is not 15 characters: '" << row << "'";
        line += row;
        ++n;
    }
    for (; n < 12; ++n) line += std::string(15, '=');
    return line + "\r\n";
}

HallFiles filesFor(const std::string& map, const std::string& gameList) {
    HallFiles f;
    f.map = map;
    f.gameList = gameList;
    return f;
}

// The key is held for the scope of this function, so it is still down while the wait runs and is
// let go on return, whether or not a tick matched.
json holdUntil(Hall& hall, const std::string& key, const std::function<bool(const json&)>& match) {
    HeldKey held(hall, key);
    return hall.waitForTick(match);
}

HallFiles exampleWith(std::vector<std::string> arguments) {
    HallFiles f = HallFiles::example();
    f.arguments = std::move(arguments);
    return f;
}

// Waiting for the rest first keeps the picture from catching the program between two steps.
Screenshot settled(Hall& hall) {
    hall.waitForRest();
    return hall.screenshot();
}

// Stands in for a game with a shell script that has a child of its own. onTerm is pasted in front
// of the first command, so unless empty it must end with a newline. child.pid is written before
// emulator.pid, which appears by renaming and so is complete at once. The final wait keeps the
// shell alive and lets a trap set in onTerm run without delay.
HallFiles hallWithLongGame(const std::string& onTerm) {
    HallFiles files = filesFor(hallMap({"===============", "===============", "===============",
                                        "===============", "======#========"}));
    files.emulator = "#!/bin/sh\n" + onTerm +
                     "sleep 1000 &\n"
                     "echo $! > child.pid\n"
                     "echo $$ > emulator.tmp && mv emulator.tmp emulator.pid\n"
                     "wait\n";
    return files;
}

void openThePanelOfMachineOne(Hall& hall) {
    started(hall);
    holdUntil(hall, "Left", [](const json& j) { return j["lblchr"] == "10"; });
    holdUntil(hall, "z", [](const json& j) { return j["infostate"] == 1; });
    // Reached after z has been released; state 1 alone does not mean the panel is open.
    hall.waitForTick([](const json& j) { return j["infostate"] == 4; });
}

// z stays down until both process ids have been read. emulator.pid is written last, so once it is
// there child.pid is too.
Game startTheLongGame(Hall& hall) {
    openThePanelOfMachineOne(hall);
    HeldKey z(hall, "z");
    const int emulator = waitForNumber(hall, "emulator.pid");
    return Game{emulator, waitForNumber(hall, "child.pid")};
}

// Waits for the program to exit before looking at the rest, so the records are final. The last
// record must equal end, and the first launch record must show a started game that ended by
// gameSignal.
void expectEndedWithTheGame(Hall& hall, const Game& game, const json& end, int gameSignal, int status) {
    EXPECT_EQ(hall.waitExit(), status) << hall.stderrText();
    EXPECT_FALSE(stillRunning(game.emulator));
    EXPECT_FALSE(stillRunning(game.child)) << "the game's own child was left behind";
    const std::vector<json> all = hall.records();
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all.back(), end);
    const auto launch = std::find_if(all.begin(), all.end(), [](const json& j) { return j["ev"] == "launch"; });
    ASSERT_NE(launch, all.end());
    EXPECT_EQ((*launch)["started"], true);
    EXPECT_EQ((*launch)["signal"], gameSignal);
    // Should the test fail half-way, nothing of the game outlives it.
    kill(game.child, SIGKILL);
    kill(game.emulator, SIGKILL);
}

// A zombie counts as ended: it has died and merely waits to be reaped.
bool stillRunning(int pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return false;
    // The state letter stands two places after the last ')'. The name before it may itself hold
    // spaces or brackets, hence the search from the end. In "123 (sh) S" the bracket is at 7 and
    // the state at 9.
    const std::size_t close = line.rfind(')');
    return close != std::string::npos && close + 2 < line.size() && line[close + 2] != 'Z' && line[close + 2] != 'X';
}

// The closing newline shows that the number is complete; "12" without it may be the beginning of a
// longer one and is read again. Returns -1 with a failure on timeout.
int waitForNumber(const Hall& hall, const std::string& name, std::chrono::milliseconds timeout) {
    const auto until = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < until) {
        const std::string text = hall.readFile(name);
        if (!text.empty() && text.back() == '\n') return std::stoi(text);
        std::this_thread::sleep_for(5ms);
    }
    ADD_FAILURE() << name << " never appeared";
    return -1;
}

// Waits for a first tick after the window, since a window alone does not show that the program is
// running its steps.
void started(Hall& hall) {
    ASSERT_NE(hall.window(), 0u) << hall.stderrText();
    hall.waitForTick([](const json&) { return true; });
}

bool atRest(const json& tick, int figureColumn, int figureRow) {
    return tick["timer"] == "tim1" && tick["mystep"] == 0 && tick["myx"] == figureColumn && tick["myy"] == figureRow;
}

// from is an index into records(): take the record count before an action to get the ticks that
// followed it. An index past the end gives an empty list.
std::vector<json> ticksSince(Hall& hall, std::size_t from) {
    const std::vector<json>& all = hall.records();
    std::vector<json> out;
    for (std::size_t i = from; i < all.size(); ++i)
        if (all[i]["ev"] == "tick") out.push_back(all[i]);
    return out;
}

}  // namespace e2e
