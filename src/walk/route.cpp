#include "walk/route.h"

#include <array>
#include <deque>

#include "walk/hall_cell.h"

namespace walk {

namespace {

// The nearest cell that faces the code, the way it faces it and the first step toward it.
struct Found {
    CellPlace cell;
    Facing facing;
    Facing firstStep;
};

// The nearest cell that faces a cell `wanted` takes.
template <typename Wanted>
std::optional<Found> nearestFacing(const HallState& hall, CellPlace from, const Wanted& wanted) {
    // A breadth-first search over the cells, each keeping the direction of the first step
    // that reached it, so the nearest cell that faces the code gives the move to make now.
    std::array<std::array<Facing, HallState::kRows>, HallState::kColumns> firstStep{};
    std::array<std::array<bool, HallState::kRows>, HallState::kColumns> seen{};
    auto at = [](auto& cells, CellPlace c) -> auto& { return cells[std::size_t(c.column)][std::size_t(c.row)]; };
    if (from.column < 0 || from.column >= HallState::kColumns || from.row < 0 || from.row >= HallState::kRows)
        return std::nullopt;
    std::deque<CellPlace> todo{from};
    at(seen, from) = true;
    while (!todo.empty()) {
        const CellPlace here = todo.front();
        todo.pop_front();
        for (const Facing d : kFacings) {
            if (!moveBlocked(hall, here.column, here.row, d)) continue;
            const std::optional<CellPlace> faced = facedCell(here.column, here.row, d);
            if (faced && wanted(*faced))
                return Found{here, d, at(firstStep, here)};
        }
        for (const Facing d : kFacings) {
            if (moveBlocked(hall, here.column, here.row, d)) continue;
            const CellPlace next = *neighbour(here, d);
            if (at(seen, next)) continue;
            at(seen, next) = true;
            at(firstStep, next) = here == from ? d : at(firstStep, here);
            todo.push_back(next);
        }
    }
    return std::nullopt;
}

// Whether the faced cell has `code`.
auto coded(const HallState& hall, std::int16_t code) {
    return [&hall, code](CellPlace faced) { return cellCode(hall, faced.column, faced.row) == code; };
}

Route firstMove(const std::optional<Found>& found, CellPlace from) {
    if (!found) return {};
    return found->cell == from ? Route{Route::Next::Face, found->facing} : Route{Route::Next::Step, found->firstStep};
}

}  // namespace

Route routeToFace(const HallState& hall, CellPlace from, std::int16_t code) {
    return firstMove(nearestFacing(hall, from, coded(hall, code)), from);
}

Route routeToFaceCell(const HallState& hall, CellPlace from, CellPlace target) {
    return firstMove(nearestFacing(hall, from, [target](CellPlace faced) { return faced == target; }), from);
}

std::optional<Arrival> placeToFace(const HallState& hall, CellPlace from, std::int16_t code) {
    const std::optional<Found> found = nearestFacing(hall, from, coded(hall, code));
    if (!found) return std::nullopt;
    return Arrival{found->cell, found->facing};
}

}  // namespace walk
