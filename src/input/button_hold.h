// How long some of the hall's buttons have been held together, told from readings taken now
// and then: from the first reading that finds them all held to the latest one. Letting go of
// any of them starts over. The hall has two such holds, named here.
#pragma once

#include <cstdint>
#include <optional>

#include "input/poll.h"

class ButtonHold {
public:
    // `buttons`: the mask that must be held (bit n for button n+1); others may be held too.
    explicit ButtonHold(std::int32_t buttons) : buttons_(buttons) {}

    // A reading: the buttons held at `nowMs` (milliseconds on a clock that never goes back, or
    // ticks counted in milliseconds). How long they have been held so far (0 at the first
    // reading that finds them all), or -1 when they are not all held.
    std::int64_t read(std::int32_t held, std::int64_t nowMs) {
        if ((held & buttons_) != buttons_ || buttons_ == 0) {
            since_.reset();
            return -1;
        }
        if (!since_) since_ = nowMs;
        return nowMs > *since_ ? nowMs - *since_ : 0;
    }

    // Forgets the hold, as if the buttons had been let go.
    void release() { since_.reset(); }

private:
    std::int32_t buttons_;
    std::optional<std::int64_t> since_;
};

// Which buttons, held how long, do what.
struct HoldRule {
    std::int32_t buttons;
    std::int64_t ms;
};

// Buttons 1 and 2 held together while a game runs end the game.
inline constexpr HoldRule kLeaveGameHold{kButton1 | kButton2, 2000};
// Button 2 held in full screen, with the panel folded, ends the program.
inline constexpr HoldRule kLeaveHallHold{kButton2, 3000};
