// The display going away under the program, on a virtual display of the test's own: the X
// server killed, the hall window destroyed by another client, or the program's connection
// killed by one (as xkill does), while the hall stands, with
// the panel open, during a game and with an error window up. Each time the game (if any) is
// ended as on a signal, the trace ends with the end record, one line says what happened, and
// the program ends with status 1.
#include <gtest/gtest.h>
#include <signal.h>

#include "e2e/harness.h"

using namespace e2e;

namespace {

enum class State { Standing, PanelOpen, GameRunning, ErrorWindowUp };
enum class Cause { ServerKilled, WindowDestroyed, ConnectionKilled };

struct Case {
    State state;
    Cause cause;
};

std::string caseName(const ::testing::TestParamInfo<Case>& info) {
    static const char* const states[] = {"Standing", "PanelOpen", "GameRunning", "ErrorWindowUp"};
    static const char* const causes[] = {"ServerKilled", "WindowDestroyed", "ConnectionKilled"};
    return std::string(states[int(info.param.state)]) + causes[int(info.param.cause)];
}

// Machine 1 left of the start cell with the long game, or with no emulator at all.
HallFiles filesFor(State state) {
    HallFiles files = hallWithLongGame();
    if (state == State::ErrorWindowUp) {
        files.emulator.reset();
        files.recordingEmulator = false;
    }
    return files;
}

int linesHolding(const std::string& text, const std::string& part) {
    int n = 0;
    for (std::size_t at = 0; (at = text.find(part, at)) != std::string::npos; at += part.size()) ++n;
    return n;
}

class DisplayLoss : public ::testing::TestWithParam<Case> {};

TEST_P(DisplayLoss, EndsTheGameWritesTheEndRecordAndSaysSoInOneLine) {
    const Case c = GetParam();
    ScreenOfItsOwn screen(1024, 768);
    ASSERT_FALSE(screen.name().empty());
    Hall hall(screen, filesFor(c.state));
    std::optional<Game> game;
    switch (c.state) {
        case State::Standing: started(hall); break;
        case State::PanelOpen: openThePanelOfMachineOne(hall); break;
        case State::GameRunning: game = startTheLongGame(hall); break;
        case State::ErrorWindowUp: {
            openThePanelOfMachineOne(hall);
            HeldKey z(hall, "z");
            ASSERT_NE(screen.windowIdOf(hall.pid(), "KELDORA"), 0u) << hall.stderrText();
            break;
        }
    }
    const unsigned long window = hall.window();
    ASSERT_NE(window, 0u);

    switch (c.cause) {
        case Cause::ServerKilled: screen.end(); break;
        case Cause::WindowDestroyed: screen.xdotool({"windowclose", std::to_string(window)}); break;
        case Cause::ConnectionKilled: screen.xdotool({"windowkill", std::to_string(window)}); break;  // as xkill does
    }

    const json end{{"ev", "end"}, {"by", "display"}};
    if (game) {
        expectEndedWithTheGame(hall, *game, end, SIGTERM, 1);
    } else {
        EXPECT_EQ(hall.waitExit(), 1) << hall.stderrText();
        EXPECT_EQ(hall.records().back(), end);
    }
    EXPECT_EQ(linesHolding(hall.stderrText(), "keldora: the display went away: "), 1) << hall.stderrText();
}

std::vector<Case> allCases() {
    std::vector<Case> cases;
    for (State s : {State::Standing, State::PanelOpen, State::GameRunning, State::ErrorWindowUp})
        for (Cause c : {Cause::ServerKilled, Cause::WindowDestroyed, Cause::ConnectionKilled}) cases.push_back(Case{s, c});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Each, DisplayLoss, ::testing::ValuesIn(allCases()), caseName);

// Told to end as the session that showed it ends: the window's closing waits on the server for
// the unmapping, and the server goes at that moment. The program ends all the same, whichever
// came first; it never waits on the dead display. The two come close together only now and
// then, so the test tries a few times.
TEST(DisplayLossWhileClosing, TheProgramEndsAllTheSame) {
    for (int attempt = 1; attempt <= 5; ++attempt) {
        ScreenOfItsOwn screen(1024, 768);
        ASSERT_FALSE(screen.name().empty());
        Hall hall(screen, hallWithLongGame());
        started(hall);
        ::kill(hall.pid(), SIGTERM);
        screen.end();
        const std::optional<int> status = hall.waitExit(60s);
        ASSERT_TRUE(status.has_value()) << "attempt " << attempt << ": still running after the server went";
        EXPECT_TRUE(*status == 0 || *status == 1) << "attempt " << attempt << ": status " << *status << "\n"
                                                  << hall.stderrText();
    }
}

}  // namespace
