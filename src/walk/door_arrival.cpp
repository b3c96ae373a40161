#include "walk/door_arrival.h"

#include "hall/hall_geometry.h"
#include "walk/hall_cell.h"

namespace walk {

namespace {

Facing opposite(Facing facing) {
    switch (facing) {
        case Facing::Down: return Facing::Up;
        case Facing::Up: return Facing::Down;
        case Facing::Left: return Facing::Right;
        case Facing::Right: return Facing::Left;
        case Facing::None: break;
    }
    return Facing::None;
}

}  // namespace

std::optional<std::size_t> facedDoor(const std::vector<Door>& doors, int column, int row, Facing facing) {
    const std::optional<CellPlace> faced = facedCell(column, row, facing);
    if (!faced) return std::nullopt;
    for (std::size_t i = 0; i < doors.size(); ++i)
        if (doors[i].column == faced->column && doors[i].row == faced->row) return i;
    return std::nullopt;
}

std::optional<Arrival> arrivalAt(const HallState& hall, CellPlace door) {
    for (const Facing out : {Facing::Down, Facing::Right, Facing::Left, Facing::Up}) {
        const std::optional<CellPlace> beside = neighbour(door, out);
        if (!beside || !grid::inWalkArea(beside->column, beside->row)) continue;
        if (cellCode(hall, beside->column, beside->row) >= cell::kTitleBoard) continue;
        // Turned back toward the door, the figure must face it.
        if (facedCell(beside->column, beside->row, opposite(out)) != door) continue;
        return Arrival{*beside, out};
    }
    return std::nullopt;
}

}  // namespace walk
