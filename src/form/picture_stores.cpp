/*
 * Turns a direction, pose or element into a slot, fills an empty slot from art, and returns the
 * picture kept there.
 */
#include "form/picture_stores.h"

#include <stdexcept>

#include "art/art.h"

namespace {
int setIndex(int direction) {
    switch (direction) {
        case 2: return 0;
        case 4: return 1;
        case 6: return 2;
        case 8: return 3;
    }
    throw std::out_of_range("no sprite set for direction " + std::to_string(direction));
}
}  // namespace

const ui::Picture& FigureSprites::pose(int direction, int pose) {
    std::optional<ui::Picture>& slot = sets_[setIndex(direction)].at(std::size_t(pose));
    if (!slot) slot = art::pose(direction, pose);
    loaded_ = true;
    return *slot;
}

const ui::Picture* TilePalette::tile(int element) {
    if (element < 0 || element >= kEntries) return nullptr;
    Entry& e = entries_[std::size_t(element)];
    // painted is kept apart from picture: an element that turned out to have no picture still
    // counts as painted, so art::tile is not asked for it again.
    if (!e.painted) {
        e.picture = art::tile(element);
        e.painted = true;
    }
    loaded_ = true;
    return e.picture ? &*e.picture : nullptr;
}
