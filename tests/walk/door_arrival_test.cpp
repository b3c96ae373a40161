// Where the figure comes out of a door, and which door it faces.
#include "walk/door_arrival.h"

#include <gtest/gtest.h>

namespace {

using walk::Arrival;

TEST(DoorArrival, OutOfTheDoorOntoTheFirstCellBesideItFacingAway) {
    const struct {
        int column, row;
        std::vector<walk::CellPlace> blocked;  // cells holding something the figure cannot enter
        std::optional<Arrival> arrival;
    } cases[] = {
        {7, 3, {}, Arrival{{7, 4}, Facing::Down}},    // in the back wall
        {0, 5, {}, Arrival{{1, 5}, Facing::Right}},   // in the left wall
        {13, 5, {}, Arrival{{12, 5}, Facing::Left}},  // in the right wall
        {5, 10, {}, Arrival{{5, 9}, Facing::Up}},     // in the front wall
        {5, 5, {}, Arrival{{5, 6}, Facing::Down}},
        {5, 5, {{5, 6}}, Arrival{{6, 5}, Facing::Right}},
        {5, 5, {{5, 6}, {6, 5}, {4, 5}}, Arrival{{5, 4}, Facing::Up}},
        {5, 1, {{5, 2}, {6, 1}, {4, 1}}, std::nullopt},  // not above: from row 0 nothing is faced
        {5, 5, {{5, 6}, {6, 5}, {4, 5}, {5, 4}}, std::nullopt},
        {1, 9, {{2, 9}, {1, 8}}, std::nullopt},  // row 10 and column 0 are no places to stand
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.column) + "," + std::to_string(c.row));
        HallState hall;
        for (const walk::CellPlace& b : c.blocked) hall.grid[std::size_t(b.column)][std::size_t(b.row)] = cell::kWall;
        hall.grid[std::size_t(c.column)][std::size_t(c.row)] = cell::kDoor;
        const std::optional<Arrival> arrival = walk::arrivalAt(hall, {c.column, c.row});
        EXPECT_EQ(arrival, c.arrival);
    }
}

TEST(DoorArrival, TheDoorFacedIsTheOneOnTheCellTheProbeLooksAt) {
    const std::vector<Door> doors = {{7, 3, "a", ""}, {0, 5, "b", ""}};
    EXPECT_EQ(walk::facedDoor(doors, 7, 4, Facing::Up), 0u);
    EXPECT_EQ(walk::facedDoor(doors, 1, 5, Facing::Left), 1u);
    EXPECT_EQ(walk::facedDoor(doors, 7, 4, Facing::Down), std::nullopt);
    EXPECT_EQ(walk::facedDoor(doors, 7, 4, Facing::None), std::nullopt);
    EXPECT_EQ(walk::facedDoor(doors, 0, 5, Facing::Left), std::nullopt);  // from column 0 nothing is faced
}

}  // namespace
