// The order in which attract mode visits the machines: every machine once a round, each round
// in a fresh shuffled order. Seeded, so the same seed gives the same rounds everywhere.
#pragma once

#include <cstdint>
#include <vector>

namespace walk {

class MachineTour {
public:
    explicit MachineTour(std::uint64_t seed) : state_(seed) {}

    // The next machine of the round. A round is drawn from `machines` (the machines there
    // are now) when the last one is used up; it never begins with the machine that ended the
    // round before, unless that is the only one. 0 when `machines` is empty.
    int next(const std::vector<int>& machines);
    // The round so far is given up: the next one draws a fresh round (another hall's machines).
    void startOver() { taken_ = round_.size(); }
    // Whether the round drawn last is used up.
    bool roundDone() const { return taken_ >= round_.size(); }

private:
    std::uint64_t nextRandom();

    std::uint64_t state_;
    std::vector<int> round_;
    std::size_t taken_ = 0;
    int last_ = 0;
};

}  // namespace walk
