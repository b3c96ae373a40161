// A direction held steps once, then after a pause every few ticks, then every tick.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/hold_repeat.h"

namespace {

// The ticks on which a direction held from tick 0 on steps, up to `ticks`.
std::string stepsWhileHeld(int ticks) {
    HoldRepeat repeat;
    std::string steps;
    for (int t = 0; t < ticks; ++t) steps += repeat.read(1) ? '|' : '.';
    return steps;
}

TEST(HoldRepeat, OnceThenSlowlyThenEveryTick) {
    EXPECT_EQ(stepsWhileHeld(36), "|.........|..|..|..|..|..|..|.||||||");
}

TEST(HoldRepeat, LettingGoOrTurningStartsOver) {
    const struct {
        std::vector<int> held;
        std::vector<int> steps;
    } cases[] = {
        {{1, 1, 0, 1}, {1, 0, 0, 1}},     // pushed again
        {{-1, -1, 1, 1}, {-1, 0, 1, 0}},  // the other way
        {{0, 0}, {0, 0}},
    };
    for (const auto& c : cases) {
        HoldRepeat repeat;
        std::vector<int> steps;
        for (const int h : c.held) steps.push_back(repeat.read(h));
        EXPECT_EQ(steps, c.steps);
    }
}

}  // namespace
