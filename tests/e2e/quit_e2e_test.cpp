// A locked cabinet: the settings' quit line decides which of the player's ends end the program
// in full screen, and the exit status tells how it ended. An end that is refused leaves the
// hall running on; a signal then ends it.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <set>

#include "e2e/harness.h"

using namespace e2e;

namespace {

enum class End { Escape, DoubleClick, Close, HeldQuit, Signal };

struct QuitCase {
    const char* rule;
    End end;
    bool ends;       // whether that end ends the program
    int status;      // the exit status: of that end, or of the signal sent after a refused one
    const char* by;  // the end record's "by"
};

HallFiles fullScreenWithQuit(const std::string& rule) {
    HallFiles files = HallFiles::example();
    files.arguments = {"--fullscreen"};
    files.prepare = [rule](const kit::ScratchDir& dir) {
        std::filesystem::create_directories(dir.file("config/keldora"));
        kit::writeFile(dir.file("config/keldora/keldora.conf"), "quit = " + rule + "\n");
    };
    return files;
}

// Button 2 (X) held for the three seconds the held quit takes, and a little more.
void holdButton2(Hall& hall) {
    HeldKey x(hall, "x");
    std::set<long long> seen;
    hall.waitForTick(
        [&](const json& j) {
            if (j["timer"] == "tim1" && j["poll"].is_array() && j["poll"][2] == 2) seen.insert(j["clock_us"].get<long long>());
            return seen.size() == 90 || !hall.running();
        },
        30s);
}

void give(Hall& hall, End end) {
    switch (end) {
        case End::Escape: pressKey(hall.window(), "Escape"); break;
        case End::DoubleClick: hall.doubleClick(100, 500); break;
        case End::Close: hall.closeWindow(); break;
        case End::HeldQuit: holdButton2(hall); break;
        case End::Signal: kill(hall.pid(), SIGTERM); break;
    }
}

TEST(Quit, EachRuleLetsThroughItsEndsAndTheStatusTellsWhichEndItWas) {
    const QuitCase cases[] = {
        {"anyway", End::Escape, true, 0, "close"},
        {"anyway", End::DoubleClick, true, 0, "dblclick"},
        {"anyway", End::Close, true, 0, "close"},
        {"anyway", End::HeldQuit, true, 0, "hold"},
        {"anyway", End::Signal, true, 0, "signal"},
        {"hold", End::Escape, false, 4, "signal"},
        {"hold", End::DoubleClick, false, 4, "signal"},
        {"hold", End::Close, false, 4, "signal"},
        {"hold", End::HeldQuit, true, 3, "hold"},
        {"hold", End::Signal, true, 4, "signal"},
        {"never", End::Escape, false, 4, "signal"},
        {"never", End::DoubleClick, false, 4, "signal"},
        {"never", End::Close, false, 4, "signal"},
        {"never", End::HeldQuit, false, 4, "signal"},
        {"never", End::Signal, true, 4, "signal"},
    };
    for (const QuitCase& c : cases) {
        SCOPED_TRACE(std::string(c.rule) + " " + std::to_string(int(c.end)));
        Hall hall(fullScreenWithQuit(c.rule));
        started(hall);
        hall.waitForRest();
        give(hall, c.end);
        if (!c.ends) {
            // Once everything the display sent before is taken and the hall stands still
            // again, it runs on.
            hall.waitUntilStill();
            ASSERT_TRUE(hall.running());
            kill(hall.pid(), SIGTERM);
        }
        EXPECT_EQ(hall.waitExit(), c.status) << hall.stderrText();
        EXPECT_EQ(hall.records().back(), (json{{"ev", "end"}, {"by", c.by}}));
    }
}

}  // namespace
