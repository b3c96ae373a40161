#include "panel/game_report.h"

#include <array>
#include <string_view>
#include <utility>

namespace {

// The names of the signals that end a game most often (Linux's numbers).
std::string_view signalName(int signal) {
    static constexpr std::array<std::pair<int, std::string_view>, 12> kNames{{
        {1, "SIGHUP"}, {2, "SIGINT"}, {3, "SIGQUIT"}, {4, "SIGILL"}, {6, "SIGABRT"}, {7, "SIGBUS"},
        {8, "SIGFPE"}, {9, "SIGKILL"}, {11, "SIGSEGV"}, {13, "SIGPIPE"}, {14, "SIGALRM"}, {15, "SIGTERM"},
    }};
    for (const auto& [number, name] : kNames)
        if (number == signal) return name;
    return "";
}

// SIGINT: Ctrl-C typed at the terminal the game has while it runs, the player's own way to end
// it (a shell does not report a job it ended either).
constexpr int kInterrupt = 2;

bool failed(const LaunchResult& r) {
    if (!r.started || r.endedByProgram) return false;
    return (r.exitStatus && *r.exitStatus != 0) || (r.signal && *r.signal != kInterrupt);
}

// `arg` as a POSIX shell reads it back: bare when it holds only safe characters, else in
// single quotes.
std::string quoted(const std::string& arg) {
    const bool bare = !arg.empty() && arg.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                                            "0123456789_-+=.,/:@%") == std::string::npos;
    if (bare) return arg;
    std::string out = "'";
    for (char c : arg) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// Text from outside on one line of the log: line breaks and other control bytes as spaces.
std::string oneLine(std::string text) {
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
    return text;
}

}  // namespace

std::string gameEnding(const LaunchResult& r) {
    if (!r.started) return "not started: " + r.error;
    std::string ending;
    if (r.exitStatus) {
        ending = "exit status " + std::to_string(*r.exitStatus);
    } else if (r.signal) {
        ending = "ended by signal " + std::to_string(*r.signal);
        if (const std::string_view name = signalName(*r.signal); !name.empty()) ending += " (" + std::string(name) + ")";
    } else {
        ending = "unknown (reaped elsewhere)";
    }
    if (r.endedByProgram) ending += ", ended by the front end";
    return ending;
}

std::string gameFailureMessage(const LaunchResult& r) {
    if (!failed(r)) return "";
    std::string message = "The game failed: " + gameEnding(r) + ".";
    message += r.errorOutput.empty() ? "\nIt wrote nothing on its standard error."
                                     : "\nThe last lines of its standard error:\n" + r.errorOutput;
    return message;
}

std::string launchLogText(const LaunchRequest& request, const LaunchResult& r, const LaunchTimes& times) {
    std::string command = quoted(request.file);
    for (const std::string& arg : request.args) {
        command += ' ';
        command += quoted(arg);
    }
    std::string text = "command: " + oneLine(command) + "\n";
    text += "folder: " + oneLine(times.folder) + "\n";
    text += "start: " + times.start + "\n";
    text += "end: " + times.end + "\n";
    text += "status: " + oneLine(gameEnding(r)) + "\n";
    if (r.errorBytesDropped > 0)
        text += "standard error: " + std::to_string(r.errorBytesDropped) +
                " bytes not passed on (keldora's standard error took no more)\n";
    text += "standard error (last lines):\n";
    if (!r.errorOutput.empty()) text += r.errorOutput + "\n";
    return text;
}
