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

std::optional<Found> nearestFacing(const HallState& hall, CellPlace from, std::int16_t code) {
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
            if (faced && cellCode(hall, faced->column, faced->row) == code)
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

}  // namespace

Route routeToFace(const HallState& hall, CellPlace from, std::int16_t code) {
    const std::optional<Found> found = nearestFacing(hall, from, code);
    if (!found) return {};
    return found->cell == from ? Route{Route::Next::Face, found->facing} : Route{Route::Next::Step, found->firstStep};
}

std::optional<Arrival> placeToFace(const HallState& hall, CellPlace from, std::int16_t code) {
    const std::optional<Found> found = nearestFacing(hall, from, code);
    if (!found) return std::nullopt;
    return Arrival{found->cell, found->facing};
}

}  // namespace walk
