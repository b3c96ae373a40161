// Ending the real program as its user does: closing the window, a double-click on the hall
// (a single click does not end it) and a termination signal, while the figure stands, while it
// walks and while the panel is open. It ends at once, with status 0, and says how. (Signals
// at start-up and during a game: ending_signals_e2e_test.cpp.)
#include <gtest/gtest.h>
#include <signal.h>

#include <optional>
#include <thread>

#include "e2e/harness.h"

using namespace e2e;

namespace {

enum class Moment { Standing, Walking, PanelOpen };
enum class Ending { DoubleClick, Close, Signal };

struct EndCase {
    Moment moment;
    Ending ending;
};

std::string nameOf(const EndCase& c) {
    const char* moments[] = {"Standing", "Walking", "PanelOpen"};
    const char* endings[] = {"DoubleClick", "Close", "Signal"};
    return std::string(moments[int(c.moment)]) + endings[int(c.ending)];
}

std::string caseName(const ::testing::TestParamInfo<EndCase>& info) { return nameOf(info.param); }

// How test listings (and so ctest) show a case.
void PrintTo(const EndCase& c, std::ostream* out) { *out << nameOf(c); }

// Machine 1 on the left of the start cell; floor to the right as far as column 12.
HallFiles oneMachineHall() {
    return filesFor(hallMap({"===============", "===============", "===============", "===============",
                             "======#========"}));
}

class EndingTheProgram : public ::testing::TestWithParam<EndCase> {};

TEST_P(EndingTheProgram, EndsAtOnceWithStatusZeroAndSaysHow) {
    Hall hall(oneMachineHall());
    started(hall);

    std::optional<HeldKey> held;
    if (GetParam().moment == Moment::Walking) {
        // Holding Right walks on without a pause; act with cells still to go.
        held.emplace(hall, "Right");
        hall.waitForTick([](const json& j) { return j["myx"] == 9 && j["mystep"] == 6; });
    } else if (GetParam().moment == Moment::PanelOpen) {
        holdUntil(hall, "Left", [](const json& j) { return j["lblchr"] == "10"; });
        holdUntil(hall, "z", [](const json& j) { return j["infostate"] == 1; });
        hall.waitForTick([](const json& j) { return j["infostate"] == 4; });
    }

    // Bare floor, away from the figure and outside the panel.
    const char* by = "signal";
    switch (GetParam().ending) {
    case Ending::DoubleClick:
        hall.doubleClick(100, 500);
        by = "dblclick";
        break;
    case Ending::Close:
        hall.closeWindow();
        by = "close";
        break;
    case Ending::Signal:
        kill(hall.pid(), SIGTERM);
        break;
    }
    EXPECT_EQ(hall.waitExit(), 0) << hall.stderrText();
    held.reset();

    const std::vector<json> all = hall.records();
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all.back(), (json{{"ev", "end"}, {"by", by}}));
    const std::vector<json> ticks = ticksSince(hall, 0);
    ASSERT_FALSE(ticks.empty());
    const json& last = ticks.back();
    switch (GetParam().moment) {
    case Moment::Standing:
        EXPECT_TRUE(atRest(last, 7, 4)) << last;
        break;
    case Moment::Walking:
        EXPECT_EQ(last["timer"], "tim1");
        EXPECT_NE(last["mystep"], 0) << "the walk had ended before the program did: " << last;
        break;
    case Moment::PanelOpen:
        EXPECT_EQ(last["timer"], "tim2");
        EXPECT_EQ(last["infostate"], 4);
        EXPECT_EQ(last["panel"]["visible"], true);
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(Moments, EndingTheProgram,
                         ::testing::Values(EndCase{Moment::Standing, Ending::Close},
                                           EndCase{Moment::Standing, Ending::Signal},
                                           EndCase{Moment::Walking, Ending::DoubleClick},
                                           EndCase{Moment::Walking, Ending::Close},
                                           EndCase{Moment::PanelOpen, Ending::DoubleClick},
                                           EndCase{Moment::PanelOpen, Ending::Close}),
                         caseName);

// The double-click, standing, with a single click before it that must not end the program.
TEST(EndingByClicks, DoubleClickOnTheHallEndsTheProgramAndASingleClickDoesNot) {
    HallFiles files;
    files.gameList = "[GAME],gridlee,Gridlee,[END]\r\n";  // no map: the hall is empty
    Hall hall(files);
    ASSERT_NE(hall.window(), 0u);
    hall.waitForTick([](const json&) { return true; });
    hall.click(300, 400);
    // Past the double-click time, counted from the click (the least that must pass), and the
    // click taken.
    std::this_thread::sleep_for(600ms);
    hall.waitUntilStill();
    EXPECT_TRUE(hall.running());
    hall.doubleClick(300, 400);
    EXPECT_EQ(hall.waitExit(), 0);
    EXPECT_EQ(hall.records().back(), (json{{"ev", "end"}, {"by", "dblclick"}}));
}

}  // namespace
