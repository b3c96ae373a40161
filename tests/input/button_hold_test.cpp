/*
 * Feeds tables of pressed buttons and passed milliseconds to ButtonHold and HoldWatch and compares
 * what they answer. The time is just what the tables say, so the tests never wait. Buttons are
 * bits of a mask: 3 is buttons 1 and 2 together. An answer depends on the readings before it, so
 * each case has its own object and gives its readings in order.
 */
#include "input/button_hold.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// heldFor is -1 while the buttons are not all down, 0 at the reading that first finds them down,
// and from then on the sum of the times passed.
struct Reading {
    std::int32_t held;
    std::int64_t passedMs;  // since the reading before
    std::int64_t heldFor;   // what the reading answers
};

struct HoldCase {
    const char* name;
    std::int32_t buttons;
    std::vector<Reading> readings;
};

// In the first case the 100 ms before the first full reading are dropped, then 40 + 1960 gives
// 2000. A negative time neither adds nor takes away: 500, -100, 400 answer 0, 0, 400. The masks 7
// and 11 both contain the bits of 3. Every reading contains an empty mask, so 0 buttons must be
// answered with -1 as a case apart.
TEST(ButtonHold, CountsTheTimePassedFromTheFirstReadingThatFindsAllTheButtonsAndStartsOverOnLettingGo) {
    for (const HoldCase& c : std::vector<HoldCase>{
             {"held throughout", 3, {{3, 100, 0}, {3, 40, 40}, {3, 1960, 2000}}},
             {"the time before the first full reading does not count", 3, {{0, 0, -1}, {3, 5000, 0}, {3, 40, 40}}},
             {"other buttons held beside them count", 3, {{7, 0, 0}, {11, 500, 500}}},
             {"one of the two alone is no hold", 3, {{1, 0, -1}, {2, 40, -1}, {3, 40, 0}, {3, 40, 40}}},
             {"letting go of one starts over", 3, {{3, 0, 0}, {3, 1900, 1900}, {1, 40, -1}, {3, 40, 0},
                                                   {3, 2000, 2000}}},
             {"letting go of all starts over", 2, {{2, 0, 0}, {2, 2000, 2000}, {0, 40, -1}, {2, 960, 0}}},
             {"time that goes back counts as none", 2, {{2, 500, 0}, {2, -100, 0}, {2, 400, 400}}},
             {"a long wait between readings counts whole", 3, {{3, 0, 0}, {3, 60000, 60000}}},
             {"no buttons to hold is never held", 0, {{0, 0, -1}, {15, 40, -1}}},
         }) {
        SCOPED_TRACE(c.name);
        ButtonHold hold(c.buttons);
        for (std::size_t i = 0; i < c.readings.size(); ++i) {
            const Reading& r = c.readings[i];
            EXPECT_EQ(hold.read(r.held, r.passedMs), r.heldFor) << "reading " << i;
        }
    }
}

// Button 2 stays down throughout, yet after the release the next reading counts as a first one and
// its 40 ms are dropped.
TEST(ButtonHold, ReleasedByTheCallerItStartsOverAtTheNextReading) {
    ButtonHold hold(2);
    EXPECT_EQ(hold.read(2, 0), 0);
    EXPECT_EQ(hold.read(2, 1000), 1000);
    hold.release();
    EXPECT_EQ(hold.read(2, 40), 0);
}

// The rule that leaves a game: buttons 1 and 2 together, 2 s of time passed, however the time
// comes (40 ms ticks or one long wait).
TEST(HoldWatch, LeavesOnceTheRulesButtonsHaveBeenHeldItsTime) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::int32_t, std::int64_t>> readings;  // held, passed
        bool leaves;  // after the last
    };
    // The first tick only starts the hold: 51 ticks make 50 × 40 = 2000 ms, just enough, and 50
    // make 1960.
    std::vector<std::pair<std::int32_t, std::int64_t>> ticks(51, {3, 40});
    std::vector<std::pair<std::int32_t, std::int64_t>> shortTicks(50, {3, 40});
    for (const Case& c : std::vector<Case>{
             {"50 ticks of 40 ms after the first", ticks, true},
             {"one tick short", shortTicks, false},
             {"one long wait", {{3, 0}, {3, 2000}}, true},
             {"button 1 alone", {{1, 0}, {1, 5000}}, false},
             {"let go just before", {{3, 0}, {3, 1990}, {0, 5}, {3, 5}}, false},
         }) {
        SCOPED_TRACE(c.name);
        HoldWatch watch(kLeaveGameHold);
        bool leaves = false;
        // Only the last answer is kept, but the earlier readings must go in for the time to add
        // up.
        for (const auto& [held, passed] : c.readings) leaves = watch.read(held, passed);
        EXPECT_EQ(leaves, c.leaves);
    }
}

}  // namespace
