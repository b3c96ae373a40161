// The tile palette: the picture of each of the 72 entries (entry i is map character i + 32),
// painted from what the map's alphabet says the character shows.
#include <string>

#include "art/art.h"
#include "art/chair.h"
#include "art/fixtures.h"
#include "art/medal_machine.h"
#include "art/table_cabinet.h"
#include "art/upright_cabinet.h"
#include "art/vending_machine.h"
#include "hall/map_alphabet.h"

namespace art {
namespace {

const CabinetLook& cabinetIn(Look look) {
    switch (look) {
        case Look::White: return whiteCabinet();
        case Look::Red: return redCabinet();
        case Look::Grey: return greyCabinet();
        default: return blueCabinet();
    }
}

TableColour tableIn(Look look) { return look == Look::White ? TableColour::White : TableColour::Black; }

// A joint shows the near half of one table over the far half of the next.
std::pair<TableColour, TableColour> jointIn(Look look) {
    switch (look) {
        case Look::BlackOverWhite: return {TableColour::Black, TableColour::White};
        case Look::WhiteOverBlack: return {TableColour::White, TableColour::Black};
        default: return {tableIn(look), tableIn(look)};
    }
}

Rgb seatIn(Look look) {
    switch (look) {
        case Look::Red: return {185, 0, 0};
        case Look::Blue: return {0, 0, 185};
        case Look::Purple: return {122, 0, 185};
        default: return {185, 0, 122};  // pink
    }
}

MedalGame medalIn(Look look) { return look == Look::Pictures ? MedalGame::Picture : MedalGame::Roulette; }

const VendingLook& vendingIn(Look look) {
    switch (look) {
        case Look::ColaB: return colaMachine(1);
        case Look::PlainRed: return plainRedMachine();
        case Look::DrinkA: return drinkMachine(0);
        case Look::DrinkB: return drinkMachine(1);
        case Look::Coffee: return coffeeMachine();
        case Look::Lemon: return lemonMachine();
        case Look::PlainCyan: return plainCyanMachine();
        default: return colaMachine(0);
    }
}

RailShape railIn(Look look) {
    switch (look) {
        case Look::Cross: return RailShape::Cross;
        case Look::Peak: return RailShape::Peak;
        default: return RailShape::Dip;
    }
}

// The picture of an object in a look, or nullopt for Nothing. Two-cell objects are painted
// whole and cut: the upper tile is rows 0 to 63, the lower one rows 64 to 127.
std::optional<ui::Picture> paint(TileObject object, Look look) {
    using O = TileObject;
    switch (object) {
        case O::CoinChanger: return coinChanger();
        case O::TitleBoard: return titleBoard();
        case O::CabinetTop: return cut(uprightCabinet(cabinetIn(look)), 0, 64, {});
        case O::CabinetBase: return cut(uprightCabinet(cabinetIn(look)), 64, 64, {});
        case O::TableTop: return tableTopPiece(tableIn(look));
        case O::TableJoint: {
            const auto [upper, lower] = jointIn(look);
            return tableJoint(upper, lower);
        }
        case O::TableBottom: return tableBottomPiece(tableIn(look));
        case O::ChairRim: return chairRim(seatIn(look));
        case O::ChairAndNextRim: return chairAndNextRim(seatIn(look));
        case O::Chair: return chairAlone(seatIn(look));
        case O::MedalTop: return cut(medalMachine(medalIn(look)), 0, 64, {});
        case O::MedalBase: return cut(medalMachine(medalIn(look)), 64, 64, {});
        case O::VendingMachine: return vendingMachine(vendingIn(look));
        case O::WallClock: return wallClock();
        case O::Railing: return railing(railIn(look));
        case O::Marker: return marker();
        case O::Nothing: break;
    }
    return std::nullopt;
}

}  // namespace

std::optional<ui::Picture> tile(int entry) {
    const EntryPicture shown = paletteEntryPicture(entry);
    std::optional<ui::Picture> p = paint(shown.object, shown.look);
    if (p) p->setName("tile/" + std::to_string(entry));
    return p;
}

}  // namespace art
