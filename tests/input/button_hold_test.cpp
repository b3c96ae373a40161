#include "input/button_hold.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Reading {
    std::int32_t held;
    std::int64_t atMs;
    std::int64_t heldFor;  // what the reading answers
};

struct HoldCase {
    const char* name;
    std::int32_t buttons;
    std::vector<Reading> readings;
};

TEST(ButtonHold, CountsFromTheFirstReadingThatFindsAllTheButtonsAndStartsOverOnLettingGo) {
    for (const HoldCase& c : std::vector<HoldCase>{
             {"held throughout", 3, {{3, 100, 0}, {3, 140, 40}, {3, 2100, 2000}}},
             {"other buttons held beside them count", 3, {{7, 0, 0}, {11, 500, 500}}},
             {"one of the two alone is no hold", 3, {{1, 0, -1}, {2, 40, -1}, {3, 80, 0}, {3, 120, 40}}},
             {"letting go of one starts over", 3, {{3, 0, 0}, {3, 1900, 1900}, {1, 1940, -1}, {3, 1980, 0},
                                                   {3, 3980, 2000}}},
             {"letting go of all starts over", 2, {{2, 0, 0}, {2, 2000, 2000}, {0, 2040, -1}, {2, 3000, 0}}},
             {"a clock that goes back counts no time", 2, {{2, 500, 0}, {2, 400, 0}, {2, 900, 400}}},
             {"no buttons to hold is never held", 0, {{0, 0, -1}, {15, 40, -1}}},
         }) {
        SCOPED_TRACE(c.name);
        ButtonHold hold(c.buttons);
        for (const Reading& r : c.readings) EXPECT_EQ(hold.read(r.held, r.atMs), r.heldFor) << "at " << r.atMs;
    }
}

TEST(ButtonHold, ReleasedByTheCallerItStartsOverAtTheNextReading) {
    ButtonHold hold(2);
    EXPECT_EQ(hold.read(2, 0), 0);
    EXPECT_EQ(hold.read(2, 1000), 1000);
    hold.release();
    EXPECT_EQ(hold.read(2, 1040), 0);
}

}  // namespace
