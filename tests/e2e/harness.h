// Drives the real keldora binary under an X display as a person would: a hall folder of its
// own, real key presses and clicks (xdotool), screenshots read back as pixels, the trace log.
#pragma once

#include <chrono>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "ui/picture.h"

namespace e2e {

using nlohmann::json;
using namespace std::chrono_literals;

// The files a hall folder gets. Unset map or game list: the file is not there.
struct HallFiles {
    std::optional<std::string> map;
    std::optional<std::string> gameList;
    // The emulator stand-in: a script that records its arguments (args.txt, one per line)
    // and its working directory (cwd.txt), then exits.
    bool recordingEmulator = true;
    // The command line after the program's name; "@HALL@" in an argument stands for the hall
    // folder.
    std::vector<std::string> arguments;
    // Where the program starts; empty: in the hall folder.
    std::string workingDirectory;
    // A script of its own in the emulator's place (instead of the recording one).
    std::optional<std::string> emulator;
    // Further names in the folder for the files above: symbolic or hard links.
    struct Link {
        std::string name;
        std::string target;
        bool hard = false;
    };
    std::vector<Link> links;

    // The bundled example hall (its map and game list).
    static HallFiles example();
};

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

// How the program is started, beyond its folder.
struct RunOptions {
    // KELDORA_TRACE as given (relative names are in the hall folder); unset: trace.jsonl there.
    std::optional<std::string> trace;
    // Changes to the program's environment: "NAME=value" sets a variable, a bare "NAME"
    // removes it.
    std::vector<std::string> environment;
    // Standard error a pipe whose reader has already gone (instead of stderr.txt).
    bool stderrReaderGone = false;
};

class Hall {
public:
    explicit Hall(const HallFiles& files, const std::vector<std::string>& environment = {})
        : Hall(RunOptions{.environment = environment}, files) {}
    Hall(const RunOptions& options, const HallFiles& files);
    ~Hall();
    Hall(const Hall&) = delete;
    Hall& operator=(const Hall&) = delete;

    const std::string& dir() const { return dir_; }
    int pid() const { return pid_; }

    // The trace: every record so far, and waiting for one (searching from the record after
    // the last one returned by waitFor). Fails the test on time-out.
    std::vector<json> records();
    json waitFor(const std::function<bool(const json&)>& match, std::chrono::milliseconds timeout = 10s);
    json waitForTick(const std::function<bool(const json&)>& match, std::chrono::milliseconds timeout = 10s);

    // The program's window once it is mapped (0 when it never appears within the time).
    unsigned long window(std::chrono::milliseconds timeout = 10s);
    WindowGeometry geometry();
    std::string caption();
    // A property of the window as 32-bit items (Motif hints, icon, size hints…).
    std::vector<long> property(const char* name);
    // WM_NORMAL_HINTS' minimum and maximum size: {min w, min h, max w, max h}.
    std::vector<int> sizeLimits();
    Screenshot screenshot();

    // Keys by X keysym name ("Right", "z"). The window is given the focus first.
    void keyDown(const std::string& key);
    void keyUp(const std::string& key);
    void doubleClick(int x, int y);
    void click(int x, int y);
    // What the window manager does when the user presses the close button.
    void closeWindow();

    // The exit status (or -signal), waiting for the program to end; nullopt on time-out.
    std::optional<int> waitExit(std::chrono::milliseconds timeout = 10s);
    bool running();
    std::string stderrText() const;
    std::string readFile(const std::string& name) const;

private:
    std::string dir_;
    int pid_ = -1;
    std::optional<int> status_;
    std::size_t cursor_ = 0;
    unsigned long window_ = 0;
};

// Runs a command (no shell), returns its exit status.
int run(const std::vector<std::string>& argv);

// What a run of a command left: its exit status (or -signal), standard output and error.
struct Outcome {
    int status = -1;
    std::string out, err;
};
// Runs a command (no shell) in `directory` with the environment changed by `environment`
// ("NAME=value" sets, "NAME" alone unsets) and waits for it.
Outcome runCaptured(const std::vector<std::string>& argv, const std::vector<std::string>& environment = {},
                    const std::string& directory = "/");

// Waits until `done` holds, asking again every few milliseconds; false on time-out.
bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = 10s);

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

// The mapped top-level windows of a process.
std::vector<unsigned long> windowsOf(int pid);

// Gives `window` the focus and types one key into it.
void pressKey(unsigned long window, const std::string& key);

// The display's size.
std::pair<int, int> screenSize();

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

}  // namespace e2e
