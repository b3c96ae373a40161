// How long some of the hall's buttons have been held together, told from readings taken now
// and then, each with the time that passed since the one before: from the first reading that
// finds them all held to the latest one. Letting go of any of them starts over. The rule
// counts no clock of its own, so a tick, a wait for a game or a test feeds it alike. The hall
// has two such holds, named here.
#pragma once

#include <cstdint>

#include "input/poll.h"

class ButtonHold {
public:
    // `buttons`: the mask that must be held (bit n for button n+1); others may be held too.
    explicit ButtonHold(std::int32_t buttons) : buttons_(buttons) {}

    // A reading: the buttons held now, `passedMs` after the reading before (time that goes
    // back counts as none). How long they have been held so far (0 at the first reading that
    // finds them all), or -1 when they are not all held.
    std::int64_t read(std::int32_t held, std::int64_t passedMs) {
        if ((held & buttons_) != buttons_ || buttons_ == 0) {
            heldMs_ = -1;
            return -1;
        }
        heldMs_ = heldMs_ < 0 ? 0 : heldMs_ + (passedMs > 0 ? passedMs : 0);
        return heldMs_;
    }

    // Forgets the hold, as if the buttons had been let go.
    void release() { heldMs_ = -1; }

private:
    std::int32_t buttons_;
    std::int64_t heldMs_ = -1;  // -1: not all held at the last reading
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

// A rule watched: whether its buttons have been held as long as it asks.
class HoldWatch {
public:
    explicit HoldWatch(HoldRule rule) : rule_(rule), hold_(rule.buttons) {}
    // The buttons held now, `passedMs` after the reading before: true once held long enough.
    bool read(std::int32_t held, std::int64_t passedMs) { return hold_.read(held, passedMs) >= rule_.ms; }
    void release() { hold_.release(); }

private:
    HoldRule rule_;
    ButtonHold hold_;
};
