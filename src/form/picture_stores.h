// The two hidden picture stores: the figure's sprite sets and the tile palette.
// Each picture is painted the first time it is asked for, then kept until the end, so the
// first turn of the figure or a small hall does not wait for pictures it never shows.
#pragma once

#include <array>
#include <memory>
#include <optional>

#include "hall/map_alphabet.h"
#include "ui/picture.h"

// The figure's four sprite sets my2, my4, my6, my8, poses 0 to 5 each.
class FigureSprites {
public:
    // direction 2, 4, 6 or 8; pose 0 to 5.
    const ui::Picture& pose(int direction, int pose);
    bool loaded() const { return loaded_; }

private:
    std::array<std::array<std::optional<ui::Picture>, 6>, 4> sets_;
    bool loaded_ = false;
};

// The tile palette, elements 0 to 71; element 71 holds no picture.
class TilePalette {
public:
    static constexpr int kEntries = palette::kEntries;
    // nullptr for an element without a picture.
    const ui::Picture* tile(int element);
    bool loaded() const { return loaded_; }

private:
    struct Entry {
        bool painted = false;
        std::optional<ui::Picture> picture;  // element 71 has none
    };
    std::array<Entry, kEntries> entries_;
    bool loaded_ = false;
};
