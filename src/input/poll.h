// One reading of the player's input, as the hall takes it on a tick: a direction on each axis
// and the buttons held. The trace records it as [joyx, joyy, joybutton].
#pragma once

#include <cstdint>

struct Poll {
    std::int16_t horizontal = 0;  // -1 left, +1 right, 0 neither
    std::int16_t vertical = 0;    // -1 up, +1 down, 0 neither
    std::int32_t buttons = 0;     // bit n set while button n+1 is held

    bool operator==(const Poll&) const = default;
};

// The hall's buttons as bits of Poll::buttons.
inline constexpr std::int32_t kButton1 = 1;  // opens the panel, starts the game, goes through a door
inline constexpr std::int32_t kButton2 = 2;  // folds the panel away
inline constexpr std::int32_t kButton3 = 4;
inline constexpr std::int32_t kButton4 = 8;
