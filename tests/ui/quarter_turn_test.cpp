#include "ui/quarter_turn.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using ui::Frame;
using ui::Point;
using ui::QuarterTurns;
using ui::Rect;

// A 3 × 2 frame whose pixels are numbered row by row:  1 2 3
//                                                       4 5 6
Frame numbered() {
    Frame f(3, 2);
    for (std::size_t i = 0; i < f.pixels.size(); ++i) f.pixels[i] = std::uint32_t(i + 1);
    return f;
}

struct Case {
    int degrees;
    int width, height;
    std::vector<std::uint32_t> pixels;  // the turned frame, row by row
    Point screenUp;                      // a step up the screen, as a step in the frame
};

const Case kCases[] = {
    {0, 3, 2, {1, 2, 3, 4, 5, 6}, {0, -1}},
    {90, 2, 3, {4, 1, 5, 2, 6, 3}, {-1, 0}},
    {180, 3, 2, {6, 5, 4, 3, 2, 1}, {0, 1}},
    {270, 2, 3, {3, 6, 2, 5, 1, 4}, {1, 0}},
};

class QuarterTurn : public ::testing::TestWithParam<Case> {};

TEST_P(QuarterTurn, TurnsTheFrameAndTurnsPointsAndStepsBack) {
    const Case& c = GetParam();
    const QuarterTurns turns = *QuarterTurns::fromDegrees(c.degrees);
    const Frame frame = numbered();
    Frame turned(turns.turnedWidth(3, 2), turns.turnedHeight(3, 2));
    ASSERT_EQ(turned.width, c.width);
    EXPECT_EQ(ui::copyTurned(frame, Rect{0, 0, 3, 2}, turns, turned), (Rect{0, 0, c.width, c.height}));
    EXPECT_EQ(turned.pixels, c.pixels);

    // Every turned pixel turns back to the frame pixel it shows.
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) {
            const Point back = turns.turnBack(Point{x, y}, 3, 2);
            EXPECT_EQ(frame.at(back.x, back.y), turned.at(x, y)) << x << "," << y;
        }
    // An area turns to the pixels its own pixels land on: the right column alone (3 and 6).
    Frame column(c.width, c.height);
    const Rect landed = ui::copyTurned(frame, Rect{2, 0, 3, 2}, turns, column);
    EXPECT_EQ(landed, turns.turn(Rect{2, 0, 3, 2}, 3, 2));
    EXPECT_EQ(landed.width() * landed.height(), 2);
    for (int y = landed.y0; y < landed.y1; ++y)
        for (int x = landed.x0; x < landed.x1; ++x) EXPECT_TRUE(column.at(x, y) == 3 || column.at(x, y) == 6);

    EXPECT_EQ(turns.stepBack({0, -1}), c.screenUp);
    EXPECT_EQ(turns.stepBack({0, 0}), (Point{0, 0}));
}

INSTANTIATE_TEST_SUITE_P(EachAngle, QuarterTurn, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return "Degrees" + std::to_string(info.param.degrees); });

TEST(QuarterTurns, OnlyTheFourAnglesAreTurns) {
    for (int degrees : {0, 90, 180, 270}) EXPECT_TRUE(QuarterTurns::fromDegrees(degrees)) << degrees;
    for (int degrees : {-90, 45, 360, 1}) EXPECT_FALSE(QuarterTurns::fromDegrees(degrees)) << degrees;
}

}  // namespace
