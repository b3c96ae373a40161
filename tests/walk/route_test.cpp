// The way to a machine: the first move of a shortest walk by the walking rules to a cell that
// faces it, or none where no cell within reach does.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "walk/route.h"

namespace {

using walk::CellPlace;
using walk::Route;
using Next = Route::Next;

// Rows of 16 characters, row 0 first: '.' floor, '#' wall, 'm' machine 1 (code 10), 'n'
// machine 2 (code 11).
using HallText = std::array<const char*, 12>;

HallState hallOf(const HallText& text) {
    HallState hall;
    for (int row = 0; row < HallState::kRows; ++row) {
        EXPECT_EQ(std::string(text[std::size_t(row)]).size(), 16u) << text[std::size_t(row)];
        for (int column = 0; column < HallState::kColumns; ++column) {
            std::int16_t& code = hall.grid[std::size_t(column)][std::size_t(row)];
            switch (text[std::size_t(row)][column]) {
                case '#': code = cell::kWall; break;
                case 'm': code = 10; break;
                case 'n': code = 11; break;
                default: code = cell::kFloor;
            }
        }
    }
    return hall;
}

struct Case {
    const char* name;
    HallText hall;
    CellPlace from;
    Next next;
    Facing direction;
};

const Case kCases[] = {
    {"faced from where it stands",
     {"################", "#..............#", "#..............#", "#..............#", "#.....m........#",
      "#..............#", "#..............#", "#..............#", "#..............#", "#..............#",
      "################", "################"},
     {7, 4}, Next::Face, Facing::Left},
    {"a walk to the left first",
     {"################", "#..............#", "#..............#", "#..............#", "#.m............#",
      "#..............#", "#..............#", "#..............#", "#..............#", "#..............#",
      "################", "################"},
     {7, 4}, Next::Step, Facing::Left},
    // The wall beside the figure runs down to row 8: the only short way round goes down.
    {"round a wall",
     {"################", "#.....#........#", "#.....#........#", "#.....#........#", "#.m...#........#",
      "#.....#........#", "#.....#........#", "#.....#........#", "#.....#........#", "#..............#",
      "################", "################"},
     {7, 4}, Next::Step, Facing::Down},
    {"walled in",
     {"################", "#...#..........#", "#..#m#.........#", "#...#..........#", "#..............#",
      "#..............#", "#..............#", "#..............#", "#..............#", "#..............#",
      "################", "################"},
     {7, 4}, Next::None, Facing::None},
    // Only row 0 touches the machine, and the facing probe does not look from row 0.
    {"faced from row 0 alone",
     {"#........#######", "######m#.......#", "#.....#........#", "#..............#", "#..............#",
      "#..............#", "#..............#", "#..............#", "#..............#", "#..............#",
      "################", "################"},
     {7, 4}, Next::None, Facing::None},
    {"another machine is no target",
     {"################", "#..............#", "#..............#", "#..............#", "#.....n........#",
      "#..............#", "#..............#", "#..............#", "#......m.......#", "#..............#",
      "################", "################"},
     {7, 4}, Next::Step, Facing::Down},
    // Column 13 is beyond the walk area, so column 14 is never faced.
    {"beyond the walk area",
     {"################", "#..............#", "#..............#", "#..............#", "#.............m#",
      "#..............#", "#..............#", "#..............#", "#..............#", "#..............#",
      "################", "################"},
     {7, 4}, Next::None, Facing::None},
};

TEST(Route, FirstMoveTowardFacingAMachine) {
    for (const Case& c : kCases) {
        const HallState hall = hallOf(c.hall);
        const Route r = walk::routeToFace(hall, c.from, 10);
        EXPECT_EQ(r.next, c.next) << c.name;
        EXPECT_EQ(r.direction, c.direction) << c.name;
    }
}

// Following the route a move at a time gets there by legal moves alone, and the walk that
// results is as short as the hall allows.
TEST(Route, FollowedItArrivesByLegalMoves) {
    const HallState hall = hallOf({"################", "#....#.........#", "#....#.........#", "#....#.........#",
                                   "#.m..#.........#", "#....#.........#", "#....#.........#", "#..............#",
                                   "#..............#", "#..............#", "################", "################"});
    CellPlace at{7, 4};
    int moves = 0;
    for (Route r = walk::routeToFace(hall, at, 10); r.next == Next::Step; r = walk::routeToFace(hall, at, 10)) {
        ASSERT_FALSE(walk::moveBlocked(hall, at.column, at.row, r.direction)) << at.column << "," << at.row;
        at = *walk::neighbour(at, r.direction);
        ASSERT_LT(++moves, 100);
    }
    EXPECT_EQ(walk::routeToFace(hall, at, 10).next, Next::Face);
    // Down to row 7 below the wall, four cells left and three up: no way is shorter.
    EXPECT_EQ(moves, 3 + 4 + 3);
}

// Where the walk ends is where the directory puts the figure at once: the cell the route
// arrives at, facing the machine; none where the route finds none.
TEST(Route, ThePlaceToFaceIsWhereTheRouteArrives) {
    for (const Case& c : kCases) {
        const HallState hall = hallOf(c.hall);
        const std::optional<walk::Arrival> place = walk::placeToFace(hall, c.from, 10);
        ASSERT_EQ(place.has_value(), c.next != Next::None) << c.name;
        if (!place) continue;
        EXPECT_EQ(walk::routeToFace(hall, place->cell, 10).next, Next::Face) << c.name;
        EXPECT_EQ(walk::routeToFace(hall, place->cell, 10).direction, place->facing) << c.name;
        CellPlace at = c.from;
        int moves = 0;
        for (Route r = walk::routeToFace(hall, at, 10); r.next == Next::Step; r = walk::routeToFace(hall, at, 10)) {
            at = *walk::neighbour(at, r.direction);
            ASSERT_LT(++moves, 100);
        }
        EXPECT_EQ(at, place->cell) << c.name;
    }
}

}  // namespace
