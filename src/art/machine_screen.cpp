#include "art/machine_screen.h"

namespace art {

std::optional<ScreenArea> machineScreen(TileObject object) {
    switch (object) {
        case TileObject::CabinetBase: return uprightScreen();
        case TileObject::TableJoint:
        case TileObject::TableBottom: return tableScreen();
        default: return std::nullopt;
    }
}

}  // namespace art
