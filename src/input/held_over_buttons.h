// Buttons held over from something they were held for (the hold that left a game): each reads
// as let go until it has been let go once, and then counts again when pressed anew. A button
// is let go when a reading finds it up, or when the source tells that it went up since the
// last reading (let go and pressed again between two polls: it counts at once, and is not left
// ignored for as long as it is held). The others held over stay ignored meanwhile.
#pragma once

#include <cstdint>

class HeldOverButtons {
public:
    // The buttons held at the next reading are held over.
    void holdOver() { ignored_ = ~std::int32_t{0}; }

    // A reading: the buttons held now and those let go since the last reading (bit n for
    // button n+1). Returns the buttons held that count.
    std::int32_t read(std::int32_t held, std::int32_t letGoSince) {
        ignored_ &= held & ~letGoSince;
        return held & ~ignored_;
    }

private:
    std::int32_t ignored_ = 0;
};
