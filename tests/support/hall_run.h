// The real keldora program started in a hall folder of its own, as the end-to-end tests, the
// program-files test and the performance report start it: the folder filled, the program
// spawned in it, its trace read as it grows and waited on, its window found and keys held in
// it (XTest, see support/x_windows.h), its end waited for. Nothing here fails a test by itself: a wait that times out
// says so in its result, and the caller decides.
#pragma once

#include <chrono>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "support/files.h"

namespace kit {

using nlohmann::json;
using namespace std::chrono_literals;

// The files a hall folder gets. Unset map or game list: the file is not there.
struct HallFiles {
    std::optional<std::string> map{};
    std::optional<std::string> gameList{};
    // The emulator stand-in: a script that records its arguments (args.txt, one per line)
    // and its working directory (cwd.txt), then exits.
    bool recordingEmulator = true;
    // A script of its own in the emulator's place (instead of the recording one).
    std::optional<std::string> emulator{};
    // A program copied in as the emulator (instead of the recording one).
    std::string emulatorFile{};
    // The command line after the program's name; "@HALL@" in an argument stands for the hall
    // folder.
    std::vector<std::string> arguments{};
    // Where the program starts; empty: in the hall folder.
    std::string workingDirectory{};
    // Further names in the folder for the files above: symbolic or hard links.
    struct Link {
        std::string name;
        std::string target;
        bool hard = false;
    };
    std::vector<Link> links{};
    // Anything else the folder needs before the program starts (a FIFO, a folder in a file's
    // place).
    std::function<void(const ScratchDir&)> prepare{};

    // The bundled example hall (its map and game list).
    static HallFiles example();
};

// How the program is started, beyond its folder.
struct RunOptions {
    // KELDORA_TRACE as given (relative names are in the hall folder); unset: trace.jsonl there.
    std::optional<std::string> trace{};
    // No KELDORA_TRACE at all.
    bool withoutTrace = false;
    // Changes to the program's environment: "NAME=value" sets a variable, a bare "NAME"
    // removes it.
    std::vector<std::string> environment{};
    // Standard error a pipe whose reader has already gone (instead of stderr.txt).
    bool stderrReaderGone = false;
    // Standard error a pipe whose reader stays for the length of the run and never reads.
    bool stderrNeverRead = false;
    // In a process group of its own, so that whatever it starts is ended with it.
    bool ownProcessGroup = false;
    // A terminal (its path) that becomes the program's controlling terminal and standard input,
    // in a session of its own, with the program in the terminal's foreground.
    std::string terminal{};
};

class HallRun {
public:
    HallRun(const std::string& binary, const HallFiles& files, const RunOptions& options = {});
    // Kills the program if it still runs and removes the folder (unless kept).
    ~HallRun();
    HallRun(const HallRun&) = delete;
    HallRun& operator=(const HallRun&) = delete;

    const std::string& dir() const { return dir_; }
    const ScratchDir& folder() const { return folder_; }
    int pid() const { return pid_; }
    bool started() const { return pid_ > 0; }
    // The monotonic clock (the trace's clock_us) at the moment the program was started, in µs.
    long long spawnedAt() const { return spawnedAt_; }
    void keepFolder() { folder_.keep(); }

    // The trace: every record read so far, after reading whatever has been added (a line
    // still being written is read next time).
    const std::vector<json>& records();
    // Waits for a record after the last one returned by a wait; nullopt when none comes
    // within the time or the program has ended without writing one.
    std::optional<json> waitFor(const std::function<bool(const json&)>& match, std::chrono::milliseconds timeout = 10s);
    std::optional<json> waitForTick(const std::function<bool(const json&)>& match,
                                    std::chrono::milliseconds timeout = 10s);
    // The last record read, for a message ("none" when there is none).
    std::string lastRecord();

    // The program's window once it is mapped (0 when it never appears within the time, or
    // the program ends first).
    unsigned long window(std::chrono::milliseconds timeout = 10s);
    // Keys by X keysym name ("Right", "z"); the window is given the focus first. Each call
    // returns once the server has the event: a key is held from the one call to the other.
    void keyDown(const std::string& key);
    void keyUp(const std::string& key);

    bool running();
    // The exit status (or -signal), waiting for the program to end; nullopt on time-out.
    std::optional<int> waitExit(std::chrono::milliseconds timeout = 10s);
    // Ends the program as a desktop session does (SIGTERM) and waits for it; in a process
    // group of its own, whatever it left behind is killed too.
    void stop();
    // Kills the program (SIGKILL) if it still runs and waits for it.
    void kill();

    std::string stderrText() const { return slurp(dir_ + "/stderr.txt"); }
    // Waits until standard error holds `text`.
    bool stderrShows(const std::string& text, std::chrono::milliseconds timeout = 10s) const;
    std::string readFile(const std::string& name) const { return slurp(dir_ + "/" + name); }

private:
    ScratchDir folder_{"keldora-hall-run"};
    std::string dir_;
    int pid_ = -1;
    bool ownGroup_ = false;
    std::optional<int> status_;
    long long spawnedAt_ = 0;
    std::size_t traceOffset_ = 0;
    std::vector<json> records_;
    std::size_t cursor_ = 0;
    unsigned long window_ = 0;
    int unreadStderr_ = -1;  // the reader of a standard error never read
};

// This process's environment with `changes` made: "NAME=value" sets, "NAME" alone unsets.
std::vector<std::string> changedEnvironment(const std::vector<std::string>& changes);

// Runs a command (no shell), returns its exit status (-1 when it did not run or exit).
int run(const std::vector<std::string>& argv);

// What a run of a command left: its exit status (or -signal), standard output and error.
struct Outcome {
    int status = -1;
    std::string out, err;
};
// Runs a command (no shell) in `directory` with the environment changed by `environment`
// ("NAME=value" sets, "NAME" alone unsets) and waits for it. Standard error goes to the file
// `errorTo` instead when one is named (and `err` stays empty).
Outcome runCaptured(const std::vector<std::string>& argv, const std::vector<std::string>& environment = {},
                    const std::string& directory = "/", const std::string& errorTo = "");

// Waits until `done` holds, asking again every few milliseconds; false on time-out.
bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = 10s);

}  // namespace kit
