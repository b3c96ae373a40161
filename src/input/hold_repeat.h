// A direction read tick by tick as presses, as a list is stepped through: one step when it is
// pushed; held on, after a pause it steps again every few ticks, and held longer, every tick.
#pragma once

#include <cstdint>

class HoldRepeat {
public:
    // In readings: the pause before the first repeat, the ticks between repeats, and how long
    // it is held before it steps every tick (40 ms walk ticks: 400 ms, 120 ms, 1.2 s).
    static constexpr int kPause = 10;
    static constexpr int kSlowEvery = 3;
    static constexpr int kFastAfter = 30;

    // A reading of the direction held now: -1, +1, or 0 for none. The step it makes: the
    // direction, or 0. Another direction starts over as a new push.
    int read(int direction) {
        if (direction == 0 || direction != held_) {
            held_ = direction;
            ticks_ = 0;
            return direction;
        }
        ++ticks_;
        if (ticks_ < kPause) return 0;
        if (ticks_ >= kFastAfter) return direction;
        return (ticks_ - kPause) % kSlowEvery == 0 ? direction : 0;
    }

private:
    int held_ = 0;
    std::int64_t ticks_ = 0;
};
