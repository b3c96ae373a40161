// Ending the real program from outside, in every state it can be in: SIGTERM, SIGINT and
// SIGHUP, and every other signal that ends a process by default, during a start-up that hangs
// and during a game; the window closed during a game; a crash of the program during a game;
// and pipes whose reader has gone.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <thread>

#include "e2e/harness.h"

using namespace e2e;

namespace {

// An X server that takes the connection and never answers: the program's start-up hangs in
// opening the display.
class SilentDisplay {
public:
    SilentDisplay() {
        listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        for (number_ = 90; number_ < 190; ++number_) {
            address.sin_port = htons(std::uint16_t(6000 + number_));
            if (bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) break;
        }
        EXPECT_EQ(listen(listener_, 4), 0) << std::strerror(errno);
    }
    ~SilentDisplay() {
        if (client_ >= 0) close(client_);
        close(listener_);
    }
    std::string name() const { return "127.0.0.1:" + std::to_string(number_); }
    // Returns once the program has connected and sent its greeting.
    void waitForClient() {
        client_ = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        ASSERT_GE(client_, 0) << std::strerror(errno);
        char greeting[12];
        ASSERT_GT(recv(client_, greeting, sizeof greeting, MSG_WAITALL), 0);
    }

private:
    int listener_ = -1;
    int client_ = -1;
    int number_ = 0;
};

struct SignalCase {
    int signal;
    const char* name;
};

// Those a desktop, a terminal or a service manager sends, then others that end a process
// where nobody catches them.
const SignalCase kSignals[] = {{SIGTERM, "SIGTERM"}, {SIGINT, "SIGINT"},   {SIGHUP, "SIGHUP"},
                               {SIGQUIT, "SIGQUIT"}, {SIGUSR1, "SIGUSR1"}, {SIGUSR2, "SIGUSR2"},
                               {SIGALRM, "SIGALRM"}, {SIGPWR, "SIGPWR"},   {0, "SIGRTMIN"}};

// The real-time signals are counted at run time.
int numberOf(const SignalCase& c) { return c.signal != 0 ? c.signal : SIGRTMIN; }

std::string signalName(const ::testing::TestParamInfo<SignalCase>& info) { return info.param.name; }
void PrintTo(const SignalCase& c, std::ostream* out) { *out << c.name; }

class EndingSignal : public ::testing::TestWithParam<SignalCase> {};

TEST_P(EndingSignal, EndsAStartUpThatHangsWithTheEndRecord) {
    SilentDisplay display;
    Hall hall(RunOptions{.environment = {"DISPLAY=" + display.name()}}, HallFiles::example());
    display.waitForClient();  // the program now waits for an answer that never comes
    kill(hall.pid(), numberOf(GetParam()));
    EXPECT_EQ(hall.waitExit(), 0) << hall.stderrText();
    EXPECT_EQ(hall.records(), std::vector<json>({json{{"ev", "end"}, {"by", "signal"}}}));
}

TEST_P(EndingSignal, EndsAGameAndEverythingItStartedThenTheProgram) {
    Hall hall(hallWithLongGame(""));
    const Game game = startTheLongGame(hall);
    kill(hall.pid(), numberOf(GetParam()));
    expectEndedWithTheGame(hall, game, json{{"ev", "end"}, {"by", "signal"}}, SIGTERM);
}

INSTANTIATE_TEST_SUITE_P(Each, EndingSignal, ::testing::ValuesIn(kSignals), signalName);

// A crash of the program itself: the game is sent SIGTERM, and the program dies of the signal.
class Crash : public ::testing::TestWithParam<SignalCase> {};

TEST_P(Crash, DuringAGameEndsTheGameAndThenTheProgram) {
    // No core file of the program in the test's way.
    rlimit noCore{0, 0}, previous{};
    getrlimit(RLIMIT_CORE, &previous);
    setrlimit(RLIMIT_CORE, &noCore);
    Hall hall(hallWithLongGame(""));
    setrlimit(RLIMIT_CORE, &previous);
    const Game game = startTheLongGame(hall);
    kill(hall.pid(), GetParam().signal);
    EXPECT_EQ(hall.waitExit(), -GetParam().signal);
    EXPECT_TRUE(waitUntil([&] { return !stillRunning(game.emulator) && !stillRunning(game.child); }))
        << "the game outlived the program";
    kill(game.child, SIGKILL);
    kill(game.emulator, SIGKILL);
}

const SignalCase kCrashes[] = {{SIGSEGV, "SIGSEGV"}, {SIGBUS, "SIGBUS"}, {SIGFPE, "SIGFPE"},
                               {SIGILL, "SIGILL"},   {SIGABRT, "SIGABRT"}};

INSTANTIATE_TEST_SUITE_P(Each, Crash, ::testing::ValuesIn(kCrashes), signalName);

TEST(EndingAGame, AGameThatIgnoresSigtermIsKilledAfterTheGracePeriod) {
    Hall hall(hallWithLongGame("trap '' TERM\n"));
    const Game game = startTheLongGame(hall);
    kill(hall.pid(), SIGTERM);
    expectEndedWithTheGame(hall, game, json{{"ev", "end"}, {"by", "signal"}}, SIGKILL);
}

TEST(EndingAGame, ClosingTheHallWindowDuringAGameEndsTheGameAndTheProgram) {
    Hall hall(hallWithLongGame(""));
    const Game game = startTheLongGame(hall);
    hall.closeWindow();
    expectEndedWithTheGame(hall, game, json{{"ev", "end"}, {"by", "close"}}, SIGTERM);
}

// A standard error whose reader never reads holds neither a game nor the hall: the game writes
// a megabyte on it and goes on, and the hall comes back after it; a signal ends the program
// (and a game still running) all the same.
const std::string kMegabyteOnStandardError = "head -c 1048576 /dev/zero | tr '\\0' x >&2\n";

TEST(EndingAGame, AStandardErrorNobodyReadsHoldsNeitherTheGameNorTheSignal) {
    HallFiles files = hallWithLongGame();
    files.emulator->insert(std::string("#!/bin/sh\n").size(), kMegabyteOnStandardError);
    Hall hall(RunOptions{.stderrNeverRead = true}, files);
    const Game game = startTheLongGame(hall);  // its process ids come after the megabyte
    kill(hall.pid(), SIGTERM);
    expectEndedWithTheGame(hall, game, json{{"ev", "end"}, {"by", "signal"}}, SIGTERM);
}

TEST(EndingAGame, AStandardErrorNobodyReadsDoesNotHoldTheHallAfterTheGame) {
    HallFiles files = hallWithLongGame();
    files.emulator = "#!/bin/sh\n" + kMegabyteOnStandardError + "exit 0\n";
    Hall hall(RunOptions{.stderrNeverRead = true}, files);
    openThePanelOfMachineOne(hall);
    {
        HeldKey z(hall, "z");
        const json launch = hall.waitFor([](const json& j) { return j["ev"] == "launch"; }, 30s);
        EXPECT_EQ(launch["exit"], 0);
    }
    hall.waitForTick([](const json&) { return true; });
    kill(hall.pid(), SIGTERM);
    EXPECT_EQ(hall.waitExit(30s), 0);
    EXPECT_EQ(hall.records().back(), (json{{"ev", "end"}, {"by", "signal"}}));
    EXPECT_NE(hall.readFile("state/keldora/last-game.log").find(" bytes not passed on (keldora's standard error took no more)"),
              std::string::npos)
        << hall.readFile("state/keldora/last-game.log");
}

TEST(EndingAGame, TheGameRunsInAProcessGroupOfItsOwn) {
    Hall hall(hallWithLongGame(""));
    const Game game = startTheLongGame(hall);
    EXPECT_EQ(getpgid(game.emulator), game.emulator);
    EXPECT_EQ(getpgid(game.child), game.emulator);
    EXPECT_NE(getpgid(hall.pid()), game.emulator);
    kill(hall.pid(), SIGTERM);
    expectEndedWithTheGame(hall, game, json{{"ev", "end"}, {"by", "signal"}}, SIGTERM);
}

}  // namespace
