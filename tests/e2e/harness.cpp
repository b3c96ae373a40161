#include "e2e/harness.h"

#include "app/replay.h"

#include "platform/error_window.h"
#include "platform/font_rasterizer.h"

#include <gtest/gtest.h>
// X11's headers define macros (None, Bool, Status) that clash with GoogleTest's: include last.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace e2e {

namespace {

namespace fs = std::filesystem;

Display* display() {
    static Display* d = [] {
        Display* opened = XOpenDisplay(nullptr);
        if (!opened) {
            ADD_FAILURE() << "end-to-end tests need an X display (run them through scripts/test.sh)";
            std::abort();
        }
        // A window may go away between finding it and reading it (the program ends, the
        // window manager unframes it): that read finds nothing, it does not end the test.
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
        return opened;
    }();
    return d;
}

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void writeFile(const std::string& path, const std::string& text, mode_t mode = 0644) {
    std::ofstream(path, std::ios::binary) << text;
    chmod(path.c_str(), mode);
}

// A window property as the server holds it: its item size (8, 16 or 32 bits; 0 when the
// window has no such property) and its items, 32-bit ones as longs.
struct Property {
    int format = 0;
    std::string bytes;
    std::vector<long> items;
};

Property readProperty(Window w, const char* name, Display* d = display()) {
    Atom atom = XInternAtom(d, name, False);
    Atom type;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    Property p;
    if (XGetWindowProperty(d, w, atom, 0, 1 << 16, False, AnyPropertyType, &type, &format, &count, &after,
                           &data) == Success &&
        data) {
        p.format = format;
        if (format == 8) p.bytes.assign(reinterpret_cast<char*>(data), count);
        if (format == 32) p.items.assign(reinterpret_cast<long*>(data), reinterpret_cast<long*>(data) + count);
    }
    if (data) XFree(data);
    return p;
}

std::optional<long> cardinalProperty(Window w, const char* name, Display* d = display()) {
    const Property p = readProperty(w, name, d);
    if (p.items.size() != 1) return std::nullopt;
    return p.items[0];
}

std::string textProperty(Window w, const char* name) { return readProperty(w, name).bytes; }

bool viewable(Window w, Display* d = display()) {
    XWindowAttributes a;
    return XGetWindowAttributes(d, w, &a) && a.map_state == IsViewable;
}

// The program windows on the screen: the root's viewable children, and under a window
// manager the windows inside its frames.
template <class Pred>
Window findIn(Window parentWindow, int depth, Pred& pred, Display* d = display()) {
    Window root, parent, *children = nullptr;
    unsigned int n = 0;
    Window found = 0;
    if (XQueryTree(d, parentWindow, &root, &parent, &children, &n)) {
        for (unsigned i = 0; i < n && !found; ++i) {
            if (!viewable(children[i], d)) continue;
            if (pred(children[i])) found = children[i];
            else if (depth > 1) found = findIn(children[i], depth - 1, pred, d);
        }
        if (children) XFree(children);
    }
    return found;
}

template <class Pred>
Window findTopLevel(Pred pred) {
    return findIn(DefaultRootWindow(display()), 3, pred);
}

// This process's environment with `changes` made: "NAME=value" sets, "NAME" alone unsets.
std::vector<std::string> changedEnvironment(const std::vector<std::string>& changes) {
    auto nameOf = [](std::string_view v) { return v.substr(0, v.find('=')); };
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const bool changed = std::any_of(changes.begin(), changes.end(),
                                         [&](const std::string& c) { return nameOf(c) == nameOf(*e); });
        if (!changed) env.emplace_back(*e);
    }
    for (const std::string& c : changes)
        if (c.find('=') != std::string::npos) env.push_back(c);
    return env;
}

}  // namespace

HallFiles HallFiles::example() {
    HallFiles f;
    f.map = slurp(std::string(KELDORA_SOURCE_DIR) + "/example/KELDORA.MAP");
    f.gameList = slurp(std::string(KELDORA_SOURCE_DIR) + "/example/KELDORA.dat");
    return f;
}

void Screenshot::save(const std::string& path) const {
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << width << " " << height << "\n255\n";
    for (std::uint32_t p : pixels) {
        const char rgb[3] = {char(p >> 16), char(p >> 8), char(p)};
        out.write(rgb, 3);
    }
}

int run(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid;
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return -1;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

Outcome runCaptured(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                    const std::string& directory) {
    char tmpl[] = "/tmp/keldora-run-XXXXXX";
    const std::string dir = mkdtemp(tmpl);
    std::vector<std::string> env = changedEnvironment(environment);
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> args = argv;
    std::vector<char*> argp;
    for (auto& a : args) argp.push_back(a.data());
    argp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
    posix_spawn_file_actions_addopen(&actions, 1, (dir + "/out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, (dir + "/err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    Outcome o;
    pid_t pid;
    if (posix_spawnp(&pid, argp[0], &actions, nullptr, argp.data(), envp.data()) == 0) {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        o.status = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    o.out = slurp(dir + "/out");
    o.err = slurp(dir + "/err");
    std::error_code ec;
    fs::remove_all(dir, ec);
    return o;
}

bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    const auto until = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

Hall::Hall(const RunOptions& options, const HallFiles& files) {
    char tmpl[] = "/tmp/keldora-e2e-XXXXXX";
    dir_ = mkdtemp(tmpl);
    if (files.map) writeFile(dir_ + "/KELDORA.MAP", *files.map);
    if (files.gameList) writeFile(dir_ + "/KELDORA.dat", *files.gameList);
    if (files.emulator)
        writeFile(dir_ + "/mame32p.exe", *files.emulator, 0755);
    else if (files.recordingEmulator)
        writeFile(dir_ + "/mame32p.exe",
                  "#!/bin/sh\nprintf '%s\\n' \"$@\" > args.txt\npwd > cwd.txt\n", 0755);
    for (const HallFiles::Link& link : files.links) {
        const std::string name = dir_ + "/" + link.name;
        const int made = link.hard ? ::link((dir_ + "/" + link.target).c_str(), name.c_str())
                                   : ::symlink(link.target.c_str(), name.c_str());
        EXPECT_EQ(made, 0) << "cannot make " << name;
    }

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions,
                                         files.workingDirectory.empty() ? dir_.c_str() : files.workingDirectory.c_str());
    posix_spawn_file_actions_addopen(&actions, 1, (dir_ + "/stdout.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int stderrPipe[2] = {-1, -1};
    if (options.stderrReaderGone && pipe2(stderrPipe, O_CLOEXEC) == 0) {
        close(stderrPipe[0]);
        posix_spawn_file_actions_adddup2(&actions, stderrPipe[1], 2);
    } else {
        posix_spawn_file_actions_addopen(&actions, 2, (dir_ + "/stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    }
    std::vector<std::string> changes = options.environment;
    changes.push_back("KELDORA_TRACE=" + options.trace.value_or(dir_ + "/trace.jsonl"));
    std::vector<std::string> env = changedEnvironment(changes);
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> args{KELDORA_BINARY};
    for (std::string a : files.arguments) {
        if (const std::size_t at = a.find("@HALL@"); at != std::string::npos) a.replace(at, 6, dir_);
        args.push_back(a);
    }
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, KELDORA_BINARY, &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (stderrPipe[1] >= 0) close(stderrPipe[1]);
    EXPECT_EQ(rc, 0) << "cannot start " << KELDORA_BINARY;
    pid_ = rc == 0 ? pid : -1;
}

Hall::~Hall() {
    if (pid_ > 0 && !status_) {
        kill(pid_, SIGKILL);
        int status;
        waitpid(pid_, &status, 0);
    }
    // Every run that got through start-up replays from its trace alone, without a display.
    if (std::ifstream trace(dir_ + "/trace.jsonl"); slurp(dir_ + "/trace.jsonl").find("\"ev\":\"start\"") != std::string::npos) {
        const replay::Outcome replayed = replay::run(trace);
        if (!replayed.matches)
            ADD_FAILURE() << "the run's trace does not replay: " << replayed.message;
    }
    std::error_code ec;
    if (!::testing::Test::HasFailure()) fs::remove_all(dir_, ec);
    else std::fprintf(stderr, "e2e: the failed run's folder is kept: %s\n", dir_.c_str());
}

std::vector<json> Hall::records() {
    std::vector<json> out;
    std::ifstream in(dir_ + "/trace.jsonl");
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        auto j = json::parse(line, nullptr, false);
        if (!j.is_discarded()) out.push_back(std::move(j));
    }
    return out;
}

json Hall::waitFor(const std::function<bool(const json&)>& match, std::chrono::milliseconds timeout) {
    const auto until = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        std::vector<json> all = records();
        for (std::size_t i = cursor_; i < all.size(); ++i)
            if (match(all[i])) {
                cursor_ = i + 1;
                return all[i];
            }
        if (std::chrono::steady_clock::now() > until) {
            ADD_FAILURE() << "no matching trace record within " << timeout.count() << " ms; last: "
                          << (all.empty() ? std::string("none") : all.back().dump());
            return json();
        }
        std::this_thread::sleep_for(5ms);
    }
}

json Hall::waitForTick(const std::function<bool(const json&)>& match, std::chrono::milliseconds timeout) {
    return waitFor([&](const json& j) { return j.value("ev", "") == "tick" && match(j); }, timeout);
}

unsigned long Hall::window(std::chrono::milliseconds timeout) {
    if (window_) return window_;
    const auto until = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < until) {
        window_ = findTopLevel([this](Window w) { return cardinalProperty(w, "_NET_WM_PID") == pid_; });
        if (window_) return window_;
        if (!running()) return 0;
        std::this_thread::sleep_for(10ms);
    }
    return 0;
}

WindowGeometry Hall::geometry() { return geometryOf(window()); }

std::vector<long> Hall::property(const char* name) { return readProperty(window(), name).items; }

std::vector<int> Hall::sizeLimits() {
    XSizeHints hints{};
    long supplied = 0;
    if (!XGetWMNormalHints(display(), window(), &hints, &supplied)) return {};
    if (!(hints.flags & PMinSize) || !(hints.flags & PMaxSize)) return {};
    return {hints.min_width, hints.min_height, hints.max_width, hints.max_height};
}

std::string Hall::caption() { return textProperty(window(), "_NET_WM_NAME"); }

Screenshot Hall::screenshot() { return screenshotOf(window()); }

void Hall::keyDown(const std::string& key) {
    XSetInputFocus(display(), window(), RevertToParent, CurrentTime);
    XSync(display(), False);
    run({"xdotool", "keydown", key});
}

void Hall::keyUp(const std::string& key) { run({"xdotool", "keyup", key}); }

void Hall::click(int x, int y) { clickAt(window(), x, y); }

void Hall::doubleClick(int x, int y) {
    const std::string id = std::to_string(window());
    run({"xdotool", "mousemove", "--window", id, std::to_string(x), std::to_string(y), "click", "--repeat", "2",
         "--delay", "60", "1"});
}

void Hall::closeWindow() { e2e::closeWindow(window()); }

bool Hall::running() {
    if (status_ || pid_ <= 0) return false;
    int status;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
        return false;
    }
    return true;
}

std::optional<int> Hall::waitExit(std::chrono::milliseconds timeout) {
    const auto until = std::chrono::steady_clock::now() + timeout;
    while (running()) {
        if (std::chrono::steady_clock::now() > until) return std::nullopt;
        std::this_thread::sleep_for(5ms);
    }
    return status_;
}

std::string Hall::stderrText() const { return slurp(dir_ + "/stderr.txt"); }
std::string Hall::readFile(const std::string& name) const { return slurp(dir_ + "/" + name); }

unsigned long findWindowByTitle(const std::string& title, std::chrono::milliseconds timeout) {
    const auto until = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < until) {
        Window w = findTopLevel([&](Window c) {
            if (textProperty(c, "_NET_WM_NAME") == title) return true;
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
    int x = 0, y = 0;
    Window child;
    XTranslateCoordinates(display(), window, DefaultRootWindow(display()), 0, 0, &x, &y, &child);
    return WindowGeometry{x, y, a.width, a.height};
}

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
    const int allowed = run.width * run.height / 50;
    for (int ry = 0; ry < run.height; ++ry)
        for (int rx = 0; rx < run.width; ++rx) {
            const unsigned c = run.coverage[std::size_t(ry) * run.width + rx];
            if (c > 40 && c < 200) continue;  // edges: blended, either way
            const bool dark = s.at(x + rx, y + ry).g < 128;
            if (dark != (c >= 200) && ++wrong > allowed) return false;
        }
    return true;
}

bool showsText(const Screenshot& s, const ui::GlyphRun& run) {
    if (run.width == 0 || run.width > s.width || run.height > s.height) return false;
    for (int y = 0; y + run.height <= s.height; ++y)
        for (int x = 0; x + run.width <= s.width; ++x)
            if (inkAt(s, run, x, y)) return true;
    return false;
}

}  // namespace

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

void closeWindow(unsigned long window) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = window;
    e.xclient.message_type = XInternAtom(display(), "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = long(XInternAtom(display(), "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(display(), window, False, NoEventMask, &e);
    XSync(display(), False);
}

void clickAt(unsigned long window, int x, int y) {
    run({"xdotool", "mousemove", "--window", std::to_string(window), std::to_string(x), std::to_string(y), "click",
         "1"});
}

std::vector<unsigned long> windowsOf(int pid) {
    std::vector<unsigned long> found;
    findTopLevel([&](Window w) {
        if (cardinalProperty(w, "_NET_WM_PID") == pid) found.push_back(w);
        return false;
    });
    return found;
}

void pressKey(unsigned long window, const std::string& key) {
    XSetInputFocus(display(), window, RevertToParent, CurrentTime);
    XSync(display(), False);
    run({"xdotool", "key", key});
}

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
        if (!probe) probe = XCreateSimpleWindow(display(), root, 0, 0, 16, 16, 0, 0, 0);
        if (tries++ % 10 == 0) {
            XMapWindow(display(), probe);
            XSync(display(), False);
        }
        Window r, parent, *children = nullptr;
        unsigned int n = 0;
        if (!XQueryTree(display(), probe, &r, &parent, &children, &n)) return false;
        if (children) XFree(children);
        return parent != root && viewable(probe);
    };
    const auto until = std::chrono::steady_clock::now() + 20s;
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
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status;
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    forgetWindowManager();
}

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
        if (small && g.y + g.height <= client.y && (!best || g.x + g.width / 2 > best->first))
            best = std::pair{g.x + g.width / 2, g.y + g.height / 2};
        return false;
    };
    findIn(frame, 3, rightMostButton);
    return best;
}

std::string WindowManager::visibleName(unsigned long window) { return textProperty(window, "_NET_WM_VISIBLE_NAME"); }

unsigned long focusedWindow() {
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(display(), &focus, &revert);
    return focus;
}

void clickOnScreen(int x, int y) {
    run({"xdotool", "mousemove", std::to_string(x), std::to_string(y), "click", "1"});
}

ScreenOfItsOwn::ScreenOfItsOwn(int width, int height) {
    // The server picks a free display number and writes it into a pipe.
    int numberPipe[2];
    if (pipe(numberPipe) != 0) return;
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    const std::string fd = std::to_string(numberPipe[1]);
    char* argv[] = {const_cast<char*>("Xvfb"), const_cast<char*>("-displayfd"), const_cast<char*>(fd.c_str()),
                    const_cast<char*>("-noreset"), const_cast<char*>("-nolisten"), const_cast<char*>("tcp"),
                    const_cast<char*>("-screen"), const_cast<char*>("0"), const_cast<char*>(screen.c_str()), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, numberPipe[0]);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int rc = posix_spawnp(&pid, "Xvfb", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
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

ScreenOfItsOwn::~ScreenOfItsOwn() {
    if (display_) XCloseDisplay(static_cast<Display*>(display_));
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status;
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
}

std::optional<WindowGeometry> ScreenOfItsOwn::windowOf(int pid) {
    Display* d = static_cast<Display*>(display_);
    if (!d) return std::nullopt;
    auto ofPid = [&](Window w) { return cardinalProperty(w, "_NET_WM_PID", d) == pid; };
    const auto until = std::chrono::steady_clock::now() + 10s;
    while (std::chrono::steady_clock::now() < until) {
        if (const Window w = findIn(DefaultRootWindow(d), 1, ofPid, d)) {
            XWindowAttributes a;
            XGetWindowAttributes(d, w, &a);
            return WindowGeometry{a.x, a.y, a.width, a.height};
        }
        std::this_thread::sleep_for(10ms);
    }
    return std::nullopt;
}

}  // namespace e2e
