// What each tile palette entry shows, by kind of object (entry i is map character i + 32).
#pragma once

namespace art {

enum class TileObject {
    CoinChanger,     // blank
    TitleBoard,      // !
    CabinetTop,      // upright cabinet, the part above its base
    CabinetBase,     // upright cabinet, the base with the screen and controls
    TableTop,        // table cabinet, top piece
    TableJoint,      // table cabinet, joint between two pieces
    TableBottom,     // table cabinet, bottom piece
    ChairRim,        // the rim of a chair row
    Chair,           // a chair (with or without the next rim)
    MedalTop,        // medal machine, upper part
    MedalBase,       // medal machine, base
    VendingMachine,
    WallClock,
    Railing,
    Marker,          // a small red cross: no object has this character
    Nothing,         // entry 71 (the letter g): no picture at all
};

// The object of palette entry 0 to 71; Nothing outside that range.
TileObject tileObject(int entry);

}  // namespace art
