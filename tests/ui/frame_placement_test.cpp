#include "ui/frame_placement.h"

#include <gtest/gtest.h>

#include "support/box_filter.h"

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
        // A screen smaller than the frame: no whole factor fits, the whole frame made smaller.
        {640, 480, {4, 0, 0, 5}},
        {10000, 200, {33, 4868, 1, 100}},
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

// A frame of colours far apart, neighbour from neighbour, so every blend shows.
ui::Frame speckled(int w, int h) {
    ui::Frame f(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            f.pixels[std::size_t(y) * w + x] = 0xFF000000u | ((std::uint32_t(x * 73 + y * 151 + 5) * 2654435761u) >> 8);
    return f;
}

struct CopyCase {
    FramePlacement p;
    Rect area;
};

constexpr std::uint32_t kUntouched = 0x12345678u;

// A screen of `w` × `h` pixels, all kUntouched, with the case's area of the frame copied onto
// it; the pixels written must be those that show anything of the area.
std::vector<std::uint32_t> copiedOnto(const ui::Frame& frame, const CopyCase& c, int w, int h) {
    std::vector<std::uint32_t> screen(std::size_t(w) * h, kUntouched);
    const Rect written =
        ui::copyPlaced(frame, c.area, c.p, reinterpret_cast<std::uint8_t*>(screen.data()), w * 4, w, h);
    EXPECT_EQ(written, c.p.toScreen(c.area).intersect(Rect{0, 0, w, h}));
    return screen;
}

}  // namespace

TEST(FramePlacement, CopiesOnlyTheAreaMagnifiedAndCutAtTheScreenEdge) {
    const ui::Frame frame = numbered(10, 8);
    const CopyCase cases[] = {
        {{1, 0, 0}, {0, 0, 10, 8}},
        {{1, 3, 2}, {2, 1, 7, 5}},
        {{3, 2, 1}, {1, 2, 6, 7}},
        {{3, -4, -5}, {0, 0, 10, 8}},  // cut off at the top left, in the middle of blocks
        {{2, 10, 6}, {0, 0, 10, 8}},   // cut off at the bottom right
        {{2, -3, -1}, {0, 0, 10, 8}},  // doubled, cut off in the middle of blocks
        {{2, 1, 0}, {3, 1, 8, 4}},     // doubled, an area that starts and ends mid-frame
    };
    constexpr int W = 25, H = 19;
    for (const CopyCase& c : cases) {
        const std::vector<std::uint32_t> screen = copiedOnto(frame, c, W, H);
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

TEST(FramePlacement, FillsTheScreenAtFourToThreeCentred) {
    struct Case { int w, h; FramePlacement expected; };
    const Case cases[] = {
        {1920, 1080, {9, 240, 0, 5}},   // 1440 × 1080
        {1366, 768, {32, 171, 0, 25}},  // 1024 × 768
        {2560, 1440, {12, 320, 0, 5}},  // 1920 × 1440
        {1280, 1024, {8, 0, 32, 5}},    // 1280 × 960
        {1600, 1200, {2, 0, 0, 1}},     // a whole factor fills it exactly
        {800, 600, {1, 0, 0, 1}},
        {801, 602, {1, 0, 1, 1}},
        // Smaller than the frame: the whole frame, as large as the screen allows.
        {640, 480, {4, 0, 0, 5}},        // 640 × 480
        {1024, 480, {4, 192, 0, 5}},     // 640 × 480
        {10000, 200, {33, 4868, 1, 100}},  // 264 × 198
        {799, 10000, {199, 1, 4701, 200}},  // 796 × 597
        {3, 2, {1, -398, -299, 1}},      // not one step of 4 : 3: cut off evenly
    };
    for (const Case& c : cases)
        EXPECT_EQ(FramePlacement::fill(800, 600, c.w, c.h), c.expected) << c.w << "x" << c.h;
}

TEST(FramePlacement, SharpPlacementMapsAreasWithTheirSeamsAndPointsToThePixelUnderThem) {
    const FramePlacement p{9, 240, 0, 5};  // 1.8 screen pixels a frame pixel
    EXPECT_EQ(p.toScreen(Rect{0, 0, 800, 600}), (Rect{240, 0, 1680, 1080}));
    // Frame pixels 1 and 2 span the screen from 1.8 to 5.4: pixels 1 to 5, the ends blended.
    EXPECT_EQ(p.toScreen(Rect{1, 1, 3, 3}), (Rect{241, 1, 246, 6}));
    EXPECT_EQ(p.toScreen(Rect{5, 5, 6, 6}), (Rect{249, 9, 251, 11}));
    EXPECT_EQ(p.toFrame(240, 0, 800, 600), (ui::Point{0, 0}));
    EXPECT_EQ(p.toFrame(241, 1, 800, 600), (ui::Point{0, 0}));  // centre at 0.83
    EXPECT_EQ(p.toFrame(242, 2, 800, 600), (ui::Point{1, 1}));
    EXPECT_EQ(p.toFrame(1679, 1079, 800, 600), (ui::Point{799, 599}));
    EXPECT_EQ(p.toFrame(239, 500, 800, 600), std::nullopt);
    EXPECT_EQ(p.toFrame(1680, 500, 800, 600), std::nullopt);
}

TEST(FramePlacement, CopiesSharplyTheAreaAndItsSeamsOnly) {
    const ui::Frame frame = speckled(10, 8);
    test_support::PixelGrid grid{frame.width, frame.height, frame.pixels};
    const CopyCase cases[] = {
        {{9, 0, 0, 5}, {0, 0, 10, 8}},
        {{9, 3, 2, 5}, {2, 1, 7, 5}},
        {{32, 1, 0, 25}, {0, 0, 10, 8}},
        {{8, 2, 1, 5}, {9, 7, 10, 8}},   // the last pixel
        {{12, -3, -2, 5}, {0, 0, 10, 8}},  // cut off at the top left
        {{9, 14, 10, 5}, {3, 2, 10, 8}},   // cut off at the bottom right
        // Made smaller: every screen pixel shows all the frame pixels it covers.
        {{4, 0, 0, 5}, {0, 0, 10, 8}},
        {{4, 2, 1, 5}, {3, 2, 7, 5}},
        {{33, 1, 2, 100}, {0, 0, 10, 8}},
        {{2, 3, 1, 7}, {5, 3, 10, 8}},
    };
    constexpr int W = 27, H = 21;
    for (const CopyCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.p.scale) + "/" + std::to_string(c.p.divisor) + " at " +
                     std::to_string(c.p.x) + "," + std::to_string(c.p.y));
        const std::vector<std::uint32_t> screen = copiedOnto(frame, c, W, H);
        const Rect written = c.p.toScreen(c.area).intersect(Rect{0, 0, W, H});
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const bool inArea = x >= written.x0 && x < written.x1 && y >= written.y0 && y < written.y1;
                const std::uint32_t shown = screen[std::size_t(y) * W + x];
                if (!inArea) {
                    ASSERT_EQ(shown, kUntouched) << "at " << x << "," << y;
                    continue;
                }
                const std::uint32_t expected =
                    test_support::boxFiltered(grid, c.p.scale, c.p.divisor, x - c.p.x, y - c.p.y);
                ASSERT_TRUE(test_support::nearlyEqual(shown, expected))
                    << std::hex << shown << " for " << expected << std::dec << " at " << x << "," << y;
                ASSERT_EQ(shown >> 24, 0xFFu);
            }
    }
}
