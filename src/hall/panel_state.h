// The states the info panel goes through, one panel tick each: it unfolds, checks the title,
// offers the game (or says there is none), starts it, and folds away. The numbers are the ones
// the trace records.
#pragma once

#include <cstdint>
#include <ostream>

enum class PanelState : std::int16_t {
    Idle = 0,         // not opened since start-up
    Widen = 1,        // the walk tick has opened it as a thin strip; it grows wider
    Heighten = 2,     // then taller
    CheckTitle = 3,   // a game to offer, or none
    Offer = 4,        // waits for button 1 (start) or button 2 (close)
    NoGame = 5,       // waits for button 2 only
    Launch = 10,      // starts the emulator and waits for it
    AfterGame = 30,   // after the game: waits for button 2 only
    Lower = 51,       // folds: lower first
    Narrow = 52,      // then narrower
    Close = 53,       // hides the panel and hands back to the walk tick; stays until the next opening
};

// The state's number, as the trace writes it.
constexpr int stateNumber(PanelState state) { return static_cast<int>(state); }

inline std::ostream& operator<<(std::ostream& out, PanelState state) { return out << stateNumber(state); }
