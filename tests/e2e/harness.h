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
    // Further environment entries ("NAME=value"), replacing the inherited ones of that name.
    std::vector<std::string> environment;
    // Standard error a pipe whose reader has already gone (instead of stderr.txt).
    bool stderrReaderGone = false;
};

class Hall {
public:
    explicit Hall(const HallFiles& files, const RunOptions& options = {});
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

// The window whose title is `title`, if one is mapped (for the error box).
unsigned long findWindowByTitle(const std::string& title, std::chrono::milliseconds timeout);

// The mapped top-level windows of a process.
std::vector<unsigned long> windowsOf(int pid);

// Gives `window` the focus and types one key into it.
void pressKey(unsigned long window, const std::string& key);

// The display's size.
std::pair<int, int> screenSize();

}  // namespace e2e
