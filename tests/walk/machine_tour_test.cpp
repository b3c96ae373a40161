// The tour of the machines: each one once a round, a fresh order each round, the same rounds
// from the same seed.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "walk/machine_tour.h"

namespace {

std::vector<int> draws(walk::MachineTour& tour, const std::vector<int>& machines, std::size_t n) {
    std::vector<int> drawn;
    for (std::size_t i = 0; i < n; ++i) drawn.push_back(tour.next(machines));
    return drawn;
}

TEST(MachineTour, EachRoundHoldsEveryMachineOnceAndNoneTwiceInARow) {
    const std::vector<std::vector<int>> sets = {{1, 2}, {3, 5, 8}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 30}};
    for (const std::vector<int>& machines : sets) {
        walk::MachineTour tour(7);
        const std::vector<int> drawn = draws(tour, machines, machines.size() * 20);
        std::vector<std::vector<int>> orders;
        for (std::size_t at = 0; at < drawn.size(); at += machines.size()) {
            std::vector<int> round(drawn.begin() + std::ptrdiff_t(at), drawn.begin() + std::ptrdiff_t(at + machines.size()));
            orders.push_back(round);
            std::sort(round.begin(), round.end());
            EXPECT_EQ(round, machines) << "round " << at / machines.size();
        }
        for (std::size_t i = 1; i < drawn.size(); ++i) EXPECT_NE(drawn[i], drawn[i - 1]) << "draw " << i;
        // With more than two machines the rounds are shuffled, not one order again and again.
        std::sort(orders.begin(), orders.end());
        if (machines.size() > 2) {
            EXPECT_GT(std::unique(orders.begin(), orders.end()) - orders.begin(), 2);
        }
    }
}

TEST(MachineTour, TheSameSeedGivesTheSameRounds) {
    const std::vector<int> machines = {1, 2, 3, 4, 5, 6};
    walk::MachineTour a(99), b(99), c(100);
    const std::vector<int> first = draws(a, machines, 30);
    EXPECT_EQ(first, draws(b, machines, 30));
    EXPECT_NE(first, draws(c, machines, 30));
}

TEST(MachineTour, OneMachineOrNone) {
    walk::MachineTour tour(1);
    EXPECT_EQ(draws(tour, {}, 3), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(draws(tour, {4}, 3), (std::vector<int>{4, 4, 4}));
}

// A hall that changes (another hall's machines) is drawn from when the round is used up.
TEST(MachineTour, ANewRoundTakesTheMachinesThereAreThen) {
    walk::MachineTour tour(3);
    draws(tour, {1, 2, 3}, 3);
    std::vector<int> round = draws(tour, {7, 8}, 2);
    std::sort(round.begin(), round.end());
    EXPECT_EQ(round, (std::vector<int>{7, 8}));
}

}  // namespace
