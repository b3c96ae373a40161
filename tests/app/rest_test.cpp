// The hall at rest: when it tells the event loop that the ticks may stand still, and that a
// rest told back to it (the time the ticks stood still) plays every rule as the ticks would
// have, tick for tick from the first input: the walk, the panel, attract mode's idle time.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/hall_app.h"
#include "app/replay.h"
#include "app/trace.h"
#include "hall_app_rig.h"
#include "support/fixed_font.h"

namespace {

using nlohmann::json;

constexpr Poll kNothing{};
constexpr Poll kLeft{-1, 0, 0};
constexpr Poll kButton1Held{0, 0, kButton1};
constexpr Poll kButton2Held{0, 0, kButton2};

// A floor with machine 1 two cells left of the start cell (7, 4).
HallState oneMachine() {
    HallState hall;
    for (auto& column : hall.grid) column.fill(cell::kFloor);
    for (int c = 0; c < HallState::kColumns; ++c) {
        hall.grid[std::size_t(c)][0] = cell::kWall;
        hall.grid[std::size_t(c)][std::size_t(HallState::kRows - 1)] = cell::kWall;
    }
    hall.grid[5][4] = cell::kFirstMachine;
    hall.games[1] = {"game1", "Game 1"};
    return hall;
}

// Polls held for a number of ticks.
struct Step {
    Poll poll;
    int ticks;
};

struct Hall {
    app_test::SetPolls player;
    app_test::WrittenDownLauncher launcher;
    FixedFont font;
    std::ostringstream sink;
    Trace trace{sink};
    HallApp app{player, launcher, font, trace};

    explicit Hall(int attractSeconds) {
        app.startUp(oneMachine(), {});
        app.setAttract(attractSeconds);
    }
    int interval() const { return app.form.panelOpen() ? HallScene::kPanelTickMs : HallScene::kWalkTickMs; }
    // One tick of whichever timer runs, as the event loop does.
    void tick() { app.form.panelOpen() ? app.panelTimerDue() : app.walkTimerDue(); }
    void play(const std::vector<Step>& steps) {
        for (const Step& s : steps) {
            player.now = s.poll;
            for (int i = 0; i < s.ticks; ++i) tick();
        }
    }
    // `ticks` ticks' time without input, as the event loop passes it at rest: all but the
    // last told as rested, the last run.
    void rest(int ticks) {
        player.now = kNothing;
        ASSERT_TRUE(app.atRest());
        app.restBegins();
        app.rested(std::int64_t(ticks - 1) * interval());
        tick();
    }
    // The tick and attract records from `from` on, without their times.
    std::vector<json> records(std::size_t from) const {
        std::vector<json> found;
        std::istringstream lines(sink.str());
        std::string line;
        for (std::size_t n = 0; std::getline(lines, line); ++n) {
            if (n < from) continue;
            json r = json::parse(line);
            if (r["ev"] != "tick" && r["ev"] != "attract") continue;
            r.erase("ms");
            r.erase("clock_us");
            found.push_back(std::move(r));
        }
        return found;
    }
    std::size_t lines() const {
        const std::string text = sink.str();
        return std::size_t(std::count(text.begin(), text.end(), '\n'));
    }
};

// Walks to the machine and opens its panel until it offers the game.
const std::vector<Step> kToTheOffer{{kLeft, 1}, {kNothing, 10}, {kLeft, 1}, {kButton1Held, 1}, {kNothing, 60}};

TEST(HallAtRest, RestsOnlyWhileNothingMovesAndNothingIsHeld) {
    struct Case {
        const char* name;
        int attractSeconds;
        std::vector<Step> steps;
        bool atRest;
        std::optional<std::int64_t> limitMs;
    };
    for (const Case& c : std::vector<Case>{
             {"standing at the start", 0, {}, true, std::nullopt},
             {"standing after ticks", 0, {{kNothing, 5}}, true, std::nullopt},
             {"a direction held", 0, {{kLeft, 1}}, false, std::nullopt},
             {"let go in the middle of a step", 0, {{kLeft, 1}, {kNothing, 3}}, false, std::nullopt},
             {"the step done", 0, {{kLeft, 1}, {kNothing, 10}}, true, std::nullopt},
             {"a button held that does nothing", 0, {{kButton2Held, 3}}, false, std::nullopt},
             {"the panel unfolding", 0, {{kLeft, 1}, {kNothing, 10}, {kLeft, 1}, {kButton1Held, 1}, {kNothing, 2}},
              false, std::nullopt},
             {"the panel offering its game", 0, kToTheOffer, true, std::nullopt},
             {"the panel folding", 0, {kToTheOffer[0], kToTheOffer[1], kToTheOffer[2], kToTheOffer[3],
                                       kToTheOffer[4], {kButton2Held, 1}, {kNothing, 2}}, false, std::nullopt},
             {"attract mode waiting", 5, {{kNothing, 10}}, true, 5000 - 10 * 40},
             {"attract mode waiting after input", 5, {{kNothing, 10}, {kLeft, 1}, {kNothing, 10}}, true,
              5000 - 10 * 40},
             {"attract mode on", 1, {{kNothing, 30}}, false, std::nullopt},
         }) {
        SCOPED_TRACE(c.name);
        Hall hall(c.attractSeconds);
        hall.play(c.steps);
        EXPECT_EQ(hall.app.atRest(), c.atRest);
        if (c.atRest) {
            EXPECT_EQ(hall.app.restLimitMs(), c.limitMs);
        }
    }
}

// The same play twice: once with every tick run, once with the idle ticks standing still and
// told as a rest. From the tick after the rest on, the records are the same.
TEST(HallAtRest, ARestPlaysEveryRuleAsTheTicksWould) {
    struct Case {
        const char* name;
        int attractSeconds;
        std::vector<Step> before;
        int restTicks;
        std::vector<Step> after;
    };
    for (const Case& c : std::vector<Case>{
             {"standing, then a walk", 0, {}, 1000, {{kLeft, 3}, {kNothing, 20}, {kLeft, 1}, {kButton1Held, 1}, {kNothing, 80}}},
             {"attract mode begins where the rest ends", 2, {{kNothing, 3}}, 47, {{kNothing, 400}}},
             {"attract mode's idle time partly rested", 4, {{kNothing, 3}}, 40, {{kNothing, 400}}},
             {"input before attract mode begins", 4, {}, 60, {{kLeft, 1}, {kNothing, 300}}},
             {"the panel offering, then folded", 0, kToTheOffer, 500, {{kButton2Held, 1}, {kNothing, 40}, {kLeft, 2}}},
         }) {
        SCOPED_TRACE(c.name);
        Hall ticking(c.attractSeconds), resting(c.attractSeconds);
        ticking.play(c.before);
        resting.play(c.before);
        const std::size_t from = ticking.lines();
        ASSERT_EQ(resting.lines(), from);
        ticking.play({{kNothing, c.restTicks}});
        resting.rest(c.restTicks);
        ticking.play(c.after);
        resting.play(c.after);
        const std::vector<json> played = ticking.records(from);
        const std::vector<json> rested = resting.records(from);
        ASSERT_EQ(played.size(), rested.size() + std::size_t(c.restTicks - 1))
            << "the ticks that stood still wrote no records, the others the same";
        EXPECT_EQ(std::vector<json>(played.end() - std::ptrdiff_t(rested.size()), played.end()), rested);
    }
}

// A rest is told in the trace before the tick it ends at, and the trace replays.
TEST(HallAtRest, ARestIsARecordBeforeTheTickAfterItAndTheTraceReplays) {
    Hall hall(0);
    hall.play({{kNothing, 2}});
    hall.rest(26);
    hall.play({{kLeft, 2}, {kNothing, 10}});
    hall.rest(100);
    hall.play({{kLeft, 1}, {kButton1Held, 1}, {kNothing, 60}});
    hall.rest(3);
    hall.play({{kButton2Held, 1}, {kNothing, 30}});
    std::istringstream trace(hall.sink.str());
    const replay::Outcome replayed = replay::run(trace);
    EXPECT_TRUE(replayed.matches) << replayed.message;

    hall.rest(26);
    std::istringstream lines(hall.sink.str());
    std::vector<json> records;
    for (std::string line; std::getline(lines, line);) records.push_back(json::parse(line));
    ASSERT_GE(records.size(), 3u);
    const json& began = records[records.size() - 3];
    const json& ended = records[records.size() - 2];
    EXPECT_EQ(began["ev"], "rest");
    EXPECT_EQ(began["on"], true);
    EXPECT_EQ(ended["ev"], "rest");
    EXPECT_EQ(ended["on"], false);
    EXPECT_EQ(ended["ms"], 25 * 40);
    EXPECT_EQ(records.back()["ev"], "tick");
}

}  // namespace
