// The trace file against the world: it never takes the place of a file the program reads or
// runs, a trace that cannot be written says so once, a FIFO nobody reads is not waited for,
// and pipes whose reader has gone (the trace's, standard error's) never end the program.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <thread>

#include "e2e/harness.h"

using namespace e2e;

namespace {

namespace fs = std::filesystem;

std::size_t occurrences(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

bool stderrShows(const Hall& hall, const std::string& part, std::chrono::milliseconds timeout = 10s) {
    const auto until = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < until) {
        if (hall.stderrText().find(part) != std::string::npos) return true;
        std::this_thread::sleep_for(5ms);
    }
    return false;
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
        char pattern[] = "/tmp/keldora-fifo-XXXXXX";
        folder_ = mkdtemp(pattern);
        path_ = folder_ + "/trace";
        EXPECT_EQ(mkfifo(path_.c_str(), 0600), 0);
    }
    ~Fifo() {
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }
    const std::string& path() const { return path_; }

private:
    std::string folder_, path_;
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
        EXPECT_TRUE(stderrShows(hall, std::string("it is ") + g.file + ", which the program reads or runs"))
            << hall.stderrText();
        expectEndsCleanly(hall);
        EXPECT_EQ(hall.readFile("KELDORA.dat"), *example.gameList);
        EXPECT_EQ(hall.readFile("KELDORA.MAP"), *example.map);
        EXPECT_EQ(hall.readFile("mame32p.exe"), kEmulator);
    }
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
    EXPECT_TRUE(stderrShows(hall, "cannot write the trace file " + fifo.path() + ": Broken pipe")) << hall.stderrText();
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
