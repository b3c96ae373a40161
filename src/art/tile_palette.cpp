// The tile palette: the object each of the 72 entries shows (entry i is map character i + 32).
#include <string>

#include "art/art.h"
#include "art/chair.h"
#include "art/fixtures.h"
#include "art/medal_machine.h"
#include "art/tile_objects.h"
#include "art/table_cabinet.h"
#include "art/upright_cabinet.h"
#include "art/vending_machine.h"

namespace art {
namespace {

constexpr int kEntries = 72;

const CabinetLook* cabinetFor(int entry) {
    switch (entry / 2) {
        case 1: return &blueCabinet();
        case 2: return &whiteCabinet();
        case 3: return &redCabinet();
        case 4: return &greyCabinet();
    }
    return nullptr;
}

// Chairs: entries 30 to 41 in threes (rim, chair with the next rim, chair), one seat colour each.
Rgb seatFor(int entry) {
    constexpr Rgb kSeats[] = {{185, 0, 122}, {185, 0, 0}, {0, 0, 185}, {122, 0, 185}};
    return kSeats[(entry - 30) / 3];
}

// The picture of an entry, or nullopt for the one entry without a picture.
std::optional<ui::Picture> paint(int entry) {
    using T = TableColour;
    if (entry >= 2 && entry <= 9) {
        const ui::Picture whole = uprightCabinet(*cabinetFor(entry));
        return cut(whole, entry % 2 == 0 ? 0 : 64, 64, {});
    }
    if (entry >= 30 && entry <= 41) {
        const Rgb seat = seatFor(entry);
        switch ((entry - 30) % 3) {
            case 0: return chairRim(seat);
            case 1: return chairAndNextRim(seat);
            default: return chairAlone(seat);
        }
    }
    if (entry >= 42 && entry <= 45) {
        const ui::Picture whole = medalMachine(entry <= 43 ? MedalGame::Roulette : MedalGame::Picture);
        return cut(whole, entry % 2 == 0 ? 0 : 64, 64, {});
    }
    switch (entry) {
        case 0: return coinChanger();
        case 1: return titleBoard();
        case 12: return tableTopPiece(T::Black);
        case 13: return tableJoint(T::Black, T::Black);
        case 14: return tableBottomPiece(T::Black);
        case 15: return tableJoint(T::Black, T::White);
        case 18: return tableTopPiece(T::White);
        case 19: return tableJoint(T::White, T::White);
        case 20: return tableBottomPiece(T::White);
        case 21: return tableJoint(T::White, T::Black);
        case 48: return vendingMachine(colaMachine(0));
        case 49: return vendingMachine(colaMachine(1));
        case 50: return vendingMachine(plainRedMachine());
        case 51: return vendingMachine(drinkMachine(0));
        case 52: return vendingMachine(drinkMachine(1));
        case 53: return vendingMachine(coffeeMachine());
        case 54: return vendingMachine(lemonMachine());
        case 56: return vendingMachine(plainCyanMachine());
        case 60: return wallClock();
        case 68: return railing(RailShape::Dip);
        case 69: return railing(RailShape::Cross);
        case 70: return railing(RailShape::Peak);
    }
    if (tileObject(entry) == TileObject::Marker) return marker();
    return std::nullopt;  // entry 71
}

}  // namespace

std::optional<ui::Picture> tile(int entry) {
    if (entry < 0 || entry >= kEntries) return std::nullopt;
    std::optional<ui::Picture> p = paint(entry);
    if (p) p->setName("tile/" + std::to_string(entry));
    return p;
}

}  // namespace art
