#include "ui/frame_placement.h"

#include <gtest/gtest.h>

using ui::FramePlacement;
using ui::Rect;

TEST(FramePlacement, FitsTheLargestWholeFactorCentred) {
    struct Case { int w, h; FramePlacement expected; };
    const Case cases[] = {
        {800, 600, {1, 0, 0}},
        {1280, 1024, {1, 240, 212}},
        {1366, 768, {1, 283, 84}},    // not a multiple: the odd pixel goes right
        {1920, 1080, {1, 560, 240}},  // 1080 is less than twice 600
        {2560, 1440, {2, 480, 120}},
        {3840, 2160, {3, 720, 180}},
        {1600, 1199, {1, 400, 299}},
        {640, 480, {1, -80, -60}},  // a screen smaller than the frame: 1, cut off evenly
    };
    for (const Case& c : cases)
        EXPECT_EQ(FramePlacement::fit(800, 600, c.w, c.h), c.expected) << c.w << "x" << c.h;
}

TEST(FramePlacement, MapsScreenPointsToFramePixels) {
    const FramePlacement p{2, 480, 120};
    EXPECT_EQ(p.toFrame(480, 120, 800, 600), (ui::Point{0, 0}));
    EXPECT_EQ(p.toFrame(481, 121, 800, 600), (ui::Point{0, 0}));
    EXPECT_EQ(p.toFrame(482, 120, 800, 600), (ui::Point{1, 0}));
    EXPECT_EQ(p.toFrame(2079, 1319, 800, 600), (ui::Point{799, 599}));
    EXPECT_EQ(p.toFrame(479, 500, 800, 600), std::nullopt);  // the black border
    EXPECT_EQ(p.toFrame(2080, 500, 800, 600), std::nullopt);
    EXPECT_EQ(p.toFrame(1000, 119, 800, 600), std::nullopt);
    EXPECT_EQ(p.toFrame(1000, 1320, 800, 600), std::nullopt);
    EXPECT_EQ(p.toScreen(Rect{10, 20, 30, 40}), (Rect{500, 160, 540, 200}));
}

namespace {

// A frame whose every pixel differs from its neighbours.
ui::Frame numbered(int w, int h) {
    ui::Frame f(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) f.pixels[std::size_t(y) * w + x] = 0xFF000000u | std::uint32_t(y << 8 | x);
    return f;
}

}  // namespace

TEST(FramePlacement, CopiesOnlyTheAreaMagnifiedAndCutAtTheScreenEdge) {
    const ui::Frame frame = numbered(10, 8);
    struct Case { FramePlacement p; Rect area; };
    const Case cases[] = {
        {{1, 0, 0}, {0, 0, 10, 8}},
        {{1, 3, 2}, {2, 1, 7, 5}},
        {{3, 2, 1}, {1, 2, 6, 7}},
        {{3, -4, -5}, {0, 0, 10, 8}},  // cut off at the top left, in the middle of blocks
        {{2, 10, 6}, {0, 0, 10, 8}},   // cut off at the bottom right
        {{2, -3, -1}, {0, 0, 10, 8}},  // doubled, cut off in the middle of blocks
        {{2, 1, 0}, {3, 1, 8, 4}},     // doubled, an area that starts and ends mid-frame
    };
    constexpr int W = 25, H = 19;
    constexpr std::uint32_t kUntouched = 0x12345678u;
    for (const Case& c : cases) {
        std::vector<std::uint32_t> screen(W * H, kUntouched);
        const Rect written = ui::copyPlaced(frame, c.area, c.p, reinterpret_cast<std::uint8_t*>(screen.data()),
                                            W * 4, W, H);
        EXPECT_EQ(written, c.p.toScreen(c.area).intersect(Rect{0, 0, W, H}));
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const auto at = c.p.toFrame(x, y, frame.width, frame.height);
                const bool inArea = at && at->x >= c.area.x0 && at->x < c.area.x1 && at->y >= c.area.y0 &&
                                    at->y < c.area.y1;
                ASSERT_EQ(screen[y * W + x], inArea ? frame.at(at->x, at->y) : kUntouched)
                    << "scale " << c.p.scale << " at " << x << "," << y;
            }
    }
}
