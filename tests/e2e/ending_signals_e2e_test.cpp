// Ending the real program from outside, in every state it can be in: SIGTERM, SIGINT and
// SIGHUP during a start-up that hangs and during a game, the window closed during a game,
// and pipes whose reader has gone.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <thread>

#include "e2e/harness.h"
#include "e2e/suite_support.h"

using namespace e2e;
using namespace suite;

namespace {

// A process that has neither ended nor become a zombie.
bool stillRunning(int pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return false;
    const std::size_t close = line.rfind(')');
    return close != std::string::npos && close + 2 < line.size() && line[close + 2] != 'Z' && line[close + 2] != 'X';
}

// The number a file written by the stand-in holds, once it is there.
int waitForNumber(const Hall& hall, const std::string& name, std::chrono::milliseconds timeout = 10s) {
    const auto until = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < until) {
        const std::string text = hall.readFile(name);
        if (!text.empty() && text.back() == '\n') return std::stoi(text);
        std::this_thread::sleep_for(5ms);
    }
    ADD_FAILURE() << name << " never appeared";
    return -1;
}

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

const SignalCase kSignals[] = {{SIGTERM, "SIGTERM"}, {SIGINT, "SIGINT"}, {SIGHUP, "SIGHUP"}};

std::string signalName(const ::testing::TestParamInfo<SignalCase>& info) { return info.param.name; }
void PrintTo(const SignalCase& c, std::ostream* out) { *out << c.name; }

class EndingSignal : public ::testing::TestWithParam<SignalCase> {};

TEST_P(EndingSignal, EndsAStartUpThatHangsWithTheEndRecord) {
    SilentDisplay display;
    Hall hall(RunOptions{.environment = {"DISPLAY=" + display.name()}}, HallFiles::example());
    display.waitForClient();  // the program now waits for an answer that never comes
    kill(hall.pid(), GetParam().signal);
    EXPECT_EQ(hall.waitExit(), 0) << hall.stderrText();
    EXPECT_EQ(hall.records(), std::vector<json>({json{{"ev", "end"}, {"by", "signal"}}}));
}

// Machine 1 left of the start cell; its game runs until it is ended, with a child of its own.
// `onTerm` is what the stand-in does with SIGTERM (its child inherits it).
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

struct Game {
    int emulator;
    int child;
};

// Opens the panel of machine 1 and starts its game; returns once the game runs.
Game startTheGame(Hall& hall) {
    started(hall);
    holdUntil(hall, "Left", [](const json& j) { return j["lblchr"] == "10"; });
    holdUntil(hall, "z", [](const json& j) { return j["infostate"] == 1; });
    hall.waitForTick([](const json& j) { return j["infostate"] == 4; });
    HeldKey z(hall, "z");
    const int emulator = waitForNumber(hall, "emulator.pid");
    return Game{emulator, waitForNumber(hall, "child.pid")};
}

// The front end has ended the game, all of it, and then itself.
void expectEndedWithTheGame(Hall& hall, const Game& game, const json& end, int gameSignal) {
    EXPECT_EQ(hall.waitExit(), 0) << hall.stderrText();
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

TEST_P(EndingSignal, EndsAGameAndEverythingItStartedThenTheProgram) {
    Hall hall(hallWithLongGame(""));
    const Game game = startTheGame(hall);
    kill(hall.pid(), GetParam().signal);
    expectEndedWithTheGame(hall, game, json{{"ev", "end"}, {"by", "signal"}}, SIGTERM);
}

INSTANTIATE_TEST_SUITE_P(Each, EndingSignal, ::testing::ValuesIn(kSignals), signalName);

TEST(EndingAGame, AGameThatIgnoresSigtermIsKilledAfterTheGracePeriod) {
    Hall hall(hallWithLongGame("trap '' TERM\n"));
    const Game game = startTheGame(hall);
    kill(hall.pid(), SIGTERM);
    expectEndedWithTheGame(hall, game, json{{"ev", "end"}, {"by", "signal"}}, SIGKILL);
}

TEST(EndingAGame, ClosingTheHallWindowDuringAGameEndsTheGameAndTheProgram) {
    Hall hall(hallWithLongGame(""));
    const Game game = startTheGame(hall);
    hall.closeWindow();
    expectEndedWithTheGame(hall, game, json{{"ev", "end"}, {"by", "close"}}, SIGTERM);
}

TEST(EndingAGame, TheGameRunsInAProcessGroupOfItsOwn) {
    Hall hall(hallWithLongGame(""));
    const Game game = startTheGame(hall);
    EXPECT_EQ(getpgid(game.emulator), game.emulator);
    EXPECT_EQ(getpgid(game.child), game.emulator);
    EXPECT_NE(getpgid(hall.pid()), game.emulator);
    kill(hall.pid(), SIGTERM);
    expectEndedWithTheGame(hall, game, json{{"ev", "end"}, {"by", "signal"}}, SIGTERM);
}

}  // namespace
