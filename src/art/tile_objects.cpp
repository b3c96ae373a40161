#include "art/tile_objects.h"

namespace art {

TileObject tileObject(int entry) {
    if (entry >= 2 && entry <= 9) return entry % 2 == 0 ? TileObject::CabinetTop : TileObject::CabinetBase;
    if (entry >= 30 && entry <= 41) return (entry - 30) % 3 == 0 ? TileObject::ChairRim : TileObject::Chair;
    if (entry >= 42 && entry <= 45) return entry % 2 == 0 ? TileObject::MedalTop : TileObject::MedalBase;
    if (entry >= 48 && entry <= 56 && entry != 55) return TileObject::VendingMachine;
    if (entry >= 68 && entry <= 70) return TileObject::Railing;
    switch (entry) {
        case 0: return TileObject::CoinChanger;
        case 1: return TileObject::TitleBoard;
        case 12: case 18: return TileObject::TableTop;
        case 13: case 15: case 19: case 21: return TileObject::TableJoint;
        case 14: case 20: return TileObject::TableBottom;
        case 60: return TileObject::WallClock;
    }
    return entry >= 0 && entry < 71 ? TileObject::Marker : TileObject::Nothing;
}

}  // namespace art
