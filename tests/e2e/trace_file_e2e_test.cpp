// The trace file against the world: it never takes the place of a file the program reads or
// runs, a trace that cannot be written says so once, a FIFO nobody reads is not waited for,
// and pipes whose reader has gone (the trace's, standard error's) never end the program.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <map>
#include <thread>

#include "e2e/harness.h"

using namespace e2e;

namespace {


std::size_t occurrences(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// Ends a running program as a desktop session does; it must end cleanly.
void expectEndsCleanly(Hall& hall) {
    ASSERT_TRUE(hall.running()) << hall.stderrText();
    kill(hall.pid(), SIGTERM);
    EXPECT_EQ(hall.waitExit(), 0) << hall.stderrText();
}

// A FIFO made before the program starts, in a folder of its own.
class Fifo {
public:
    Fifo() {
        EXPECT_EQ(mkfifo(path_.c_str(), 0600), 0);
    }
    const std::string& path() const { return path_; }

private:
    kit::ScratchDir folder_{"keldora-fifo"};
    std::string path_ = folder_.file("trace");
};

const std::string kEmulator = "#!/bin/sh\nexit 0\n";

struct Guarded {
    const char* name;
    const char* trace;  // KELDORA_TRACE, in the hall folder
    const char* file;   // the program's file it is, as the message names it
    std::vector<HallFiles::Link> links;
};

TEST(TraceFile, ATraceThatIsAFileOfTheProgramIsRefusedAndTheFileKept) {
    const HallFiles example = HallFiles::example();
    for (const Guarded& g : {
             Guarded{"the game list", "KELDORA.dat", "KELDORA.dat", {}},
             Guarded{"the map under another path", "./KELDORA.MAP", "KELDORA.MAP", {}},
             Guarded{"the emulator", "mame32p.exe", "./mame32p.exe", {}},
             Guarded{"a link to the game list", "trace.jsonl", "KELDORA.dat", {{"trace.jsonl", "KELDORA.dat", false}}},
             Guarded{"a second name of the map", "trace.jsonl", "KELDORA.MAP", {{"trace.jsonl", "KELDORA.MAP", true}}},
         }) {
        SCOPED_TRACE(g.name);
        HallFiles files = example;
        files.emulator = kEmulator;
        files.links = g.links;
        Hall hall(RunOptions{.trace = g.trace}, files);
        ASSERT_NE(hall.window(), 0u) << hall.stderrText();
        EXPECT_TRUE(hall.stderrShows(std::string("it is ") + g.file + ", which the program reads or runs"))
            << hall.stderrText();
        expectEndsCleanly(hall);
        EXPECT_EQ(hall.readFile("KELDORA.dat"), *example.gameList);
        EXPECT_EQ(hall.readFile("KELDORA.MAP"), *example.map);
        EXPECT_EQ(hall.readFile("mame32p.exe"), kEmulator);
    }
}

// Every other file the program reads or may read: the halls behind the doors (two doors away
// too), the doors file, the settings, the controller mappings and the launch log, whether or
// not it is there yet.
TEST(TraceFile, EveryFileTheProgramMayReadIsRefusedAndKept) {
    const HallFiles example = HallFiles::example();
    struct Refused {
        const char* name;
        std::string trace;  // KELDORA_TRACE, in the hall folder
        std::string named;  // the end of the file's name in the refusal
        std::vector<std::string> arguments = {};
    };
    const std::map<std::string, std::string> kept = {
        {"KELDORA.DOR", "0 5 b B\n"},
        {"b/KELDORA.MAP", *example.map},
        {"b/KELDORA.dat", *example.gameList},
        {"b/KELDORA.DOR", "0 5 ../c C\n1 5 .. Back\n"},
        {"b/mame32p.exe", kEmulator},
        {"c/KELDORA.MAP", *example.map},
        {"c/KELDORA.dat", *example.gameList},
        {"config/keldora/keldora.conf", "[keys]\n"},
        {"config/keldora/gamecontrollerdb.txt", "# none\n"},
        {"my.conf", "[keys]\n"},
        {"state/keldora/last-game.log", "the last game\n"},
        {"state/keldora/played.txt", "# keldora play history 1\n"},
    };
    for (const Refused& r : {
             Refused{"this hall's doors", "KELDORA.DOR", "it is KELDORA.DOR,"},
             Refused{"the game list behind a door", "b/KELDORA.dat", "/b/KELDORA.dat,"},
             Refused{"the map behind a door", "b/KELDORA.MAP", "/b/KELDORA.MAP,"},
             Refused{"the doors behind a door", "b/KELDORA.DOR", "/b/KELDORA.DOR,"},
             Refused{"the emulator behind a door", "b/mame32p.exe", "/b/./mame32p.exe,"},
             Refused{"a hall two doors away", "c/KELDORA.MAP", "/c/KELDORA.MAP,"},
             Refused{"the settings", "config/keldora/keldora.conf", "/config/keldora/keldora.conf,"},
             Refused{"the settings --config names", "my.conf", "/my.conf,", {"--config", "@HALL@/my.conf"}},
             Refused{"the controller mappings", "config/keldora/gamecontrollerdb.txt", "/config/keldora/gamecontrollerdb.txt,"},
             Refused{"the launch log", "state/keldora/last-game.log", "/state/keldora/last-game.log,"},
             Refused{"the play history", "state/keldora/played.txt", "/state/keldora/played.txt,"},
             Refused{"a doors file not there yet", "c/KELDORA.DOR", "/c/KELDORA.DOR,"},
         }) {
        SCOPED_TRACE(r.name);
        HallFiles files = example;
        files.emulator = kEmulator;
        files.arguments = r.arguments;
        files.prepare = [&kept](const kit::ScratchDir& dir) {
            for (const auto& [name, text] : kept) {
                std::filesystem::create_directories(std::filesystem::path(dir.file(name)).parent_path());
                dir.write(name, text, name.ends_with(".exe") ? 0755 : 0644);
            }
        };
        Hall hall(RunOptions{.trace = r.trace}, files);
        ASSERT_NE(hall.window(), 0u) << hall.stderrText();
        EXPECT_TRUE(hall.stderrShows("not writing the trace into ")) << hall.stderrText();
        EXPECT_NE(hall.stderrText().find(r.named + " which the program reads or runs; running without a trace"),
                  std::string::npos)
            << hall.stderrText();
        expectEndsCleanly(hall);
        for (const auto& [name, text] : kept) EXPECT_EQ(hall.readFile(name), text) << name;
        EXPECT_FALSE(std::filesystem::exists(hall.folder().file("c/KELDORA.DOR"))) << "a refused trace is not left behind";
    }
}

// A reader that never reads: the trace is cut once the reader is far behind, said once on
// standard error, and the hall goes on and ends on a signal. (The start record of a hall with
// thirty long names is larger than the pipe and the trace's own room together.)
TEST(TraceFile, AFifoWhoseReaderNeverReadsIsCutAndTheHallGoesOn) {
    Fifo fifo;
    const int reader = open(fifo.path().c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    std::string list = "[GAME]\r\n";
    for (int n = 1; n <= 30; ++n)
        list.append("g").append(std::to_string(n)).append(4000, '\\').append(",").append(4096, '\\').append("\r\n");
    list += "[END]\r\n";
    HallFiles files = HallFiles::example();
    files.gameList = list;
    Hall hall(RunOptions{.trace = fifo.path()}, files);
    ASSERT_NE(hall.window(30s), 0u) << "the hall waited for the trace's reader; stderr: " << hall.stderrText();
    EXPECT_TRUE(hall.stderrShows("the trace file " + fifo.path() + " is cut short: its reader fell more than 256 KiB behind",
                                 30s))
        << hall.stderrText();
    ASSERT_TRUE(hall.running()) << hall.stderrText();
    kill(hall.pid(), SIGTERM);
    EXPECT_EQ(hall.waitExit(60s), 0) << "a signal did not end the hall; stderr: " << hall.stderrText();
    EXPECT_EQ(occurrences(hall.stderrText(), "is cut short"), 1u) << hall.stderrText();
    close(reader);
}

// A reader that reads only at the end: the records the full pipe did not take wait for it, and
// it gets every one whole, the end record last.
TEST(TraceFile, AReaderThatReadsOnlyAtTheEndGetsTheWholeTrace) {
    Fifo fifo;
    const int reader = open(fifo.path().c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    const int capacity = fcntl(reader, F_GETPIPE_SZ);
    ASSERT_GT(capacity, 0);
    Hall hall(RunOptions{.trace = fifo.path()}, HallFiles::example());
    ASSERT_NE(hall.window(30s), 0u) << hall.stderrText();
    const auto inThePipe = [reader] {
        int n = 0;
        ioctl(reader, FIONREAD, &n);
        return n;
    };
    // Z held (facing nothing, it does nothing) keeps the hall ticking, a record every tick;
    // standing with nothing held it would rest and write none.
    HeldKey z(hall, "z");
    // Full: no room for another record (one is written whole or not at all, up to PIPE_BUF).
    ASSERT_TRUE(waitUntil([&] { return inThePipe() > capacity - PIPE_BUF; }, 120s)) << inThePipe() << " bytes in the pipe";
    const int before = inThePipe();
    ASSERT_TRUE(hall.running());
    kill(hall.pid(), SIGTERM);
    std::string got;
    const auto until = std::chrono::steady_clock::now() + 60s;
    for (;;) {
        pollfd p{reader, POLLIN, 0};
        if (poll(&p, 1, 100) < 0 || std::chrono::steady_clock::now() > until) break;
        char buffer[65536];
        const ssize_t n = read(reader, buffer, sizeof buffer);
        if (n == 0 && !hall.running()) break;  // the program has closed its end
        if (n > 0) got.append(buffer, std::size_t(n));
    }
    close(reader);
    EXPECT_EQ(hall.waitExit(60s), 0) << hall.stderrText();
    EXPECT_GE(got.size(), std::size_t(before));
    std::vector<json> records;
    for (std::size_t at = 0, end; (end = got.find('\n', at)) != std::string::npos; at = end + 1)
        records.push_back(json::parse(got.substr(at, end - at)));  // throws on a torn record
    EXPECT_TRUE(got.ends_with("\n"));
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.front()["ev"], "start");
    EXPECT_EQ(records.back(), json::parse(R"({"ev":"end","by":"signal"})"));
    EXPECT_EQ(hall.stderrText().find("cut short"), std::string::npos) << hall.stderrText();
}

TEST(TraceFile, ATraceThatCannotBeWrittenSaysSoOnce) {
    Hall hall(RunOptions{.trace = "/dev/full"}, HallFiles::example());
    ASSERT_NE(hall.window(), 0u) << hall.stderrText();
    expectEndsCleanly(hall);  // the end record is one more write that fails
    EXPECT_EQ(occurrences(hall.stderrText(), "cannot write the trace file /dev/full: No space left on device"), 1u)
        << hall.stderrText();
}

TEST(TraceFile, AFifoThatNobodyReadsIsNotWaitedFor) {
    Fifo fifo;
    Hall hall(RunOptions{.trace = fifo.path()}, HallFiles::example());
    ASSERT_NE(hall.window(), 0u) << "start-up waited for a reader; stderr: " << hall.stderrText();
    EXPECT_NE(hall.stderrText().find("it is a FIFO that nobody reads"), std::string::npos) << hall.stderrText();
    expectEndsCleanly(hall);
}

TEST(TraceFile, AFifoWhoseReaderLeftStopsTheTraceNotTheProgram) {
    Fifo fifo;
    const int reader = open(fifo.path().c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    Hall hall(RunOptions{.trace = fifo.path()}, HallFiles::example());
    // Read until the start record is in, then leave.
    std::string got;
    const auto until = std::chrono::steady_clock::now() + 10s;
    while (got.find("\"start\"") == std::string::npos && std::chrono::steady_clock::now() < until) {
        pollfd p{reader, POLLIN, 0};
        poll(&p, 1, 100);
        char buffer[4096];
        const ssize_t n = read(reader, buffer, sizeof buffer);
        if (n > 0) got.append(buffer, std::size_t(n));
    }
    close(reader);
    ASSERT_NE(got.find("\"start\""), std::string::npos) << hall.stderrText();
    EXPECT_TRUE(hall.stderrShows("cannot write the trace file " + fifo.path() + ": Broken pipe")) << hall.stderrText();
    expectEndsCleanly(hall);
    EXPECT_EQ(occurrences(hall.stderrText(), "cannot write the trace file"), 1u) << hall.stderrText();
}

TEST(TraceFile, AStandardErrorWhoseReaderLeftDoesNotEndTheProgram) {
    // A trace that cannot be opened (a folder) makes the program write a warning at once.
    Hall hall(RunOptions{.trace = "/", .stderrReaderGone = true}, HallFiles::example());
    ASSERT_NE(hall.window(), 0u) << "the program died writing to standard error";
    expectEndsCleanly(hall);
}

}  // namespace
