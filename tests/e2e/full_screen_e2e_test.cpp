// The hall magnified: a window at --scale 2, and full screen on the display's size (the test
// command runs these again under displays of 1366 × 768, 1920 × 1080 and 2560 × 1440).
#include <gtest/gtest.h>

#include <map>

#include "e2e/harness.h"
#include "ui/frame_placement.h"

using namespace e2e;

namespace {

HallFiles exampleWith(std::vector<std::string> arguments) {
    HallFiles f = HallFiles::example();
    f.arguments = std::move(arguments);
    return f;
}

// The picture once the first ticks have been shown (the example hall stands still after them).
Screenshot settled(Hall& hall) {
    const int first = hall.waitForTick([](const json&) { return true; }).value("ms", 0);
    hall.waitForTick([&](const json& j) { return j["ms"].get<int>() > first + 100; });
    return hall.screenshot();
}

Screenshot plainHall() {
    Hall hall(HallFiles::example());
    EXPECT_NE(hall.window(), 0u) << hall.stderrText();
    Screenshot s = settled(hall);
    hall.closeWindow();
    EXPECT_EQ(hall.waitExit(), 0);
    return s;
}

// The placement full screen must have on this display: the sizes the test command runs under
// are written out; any other is worked out.
ui::FramePlacement expectedPlacement() {
    const auto [w, h] = screenSize();
    const std::map<std::pair<int, int>, ui::FramePlacement> known{
        {{1280, 1024}, {1, 240, 212}},
        {{1366, 768}, {1, 283, 84}},
        {{1920, 1080}, {1, 560, 240}},
        {{2560, 1440}, {2, 480, 120}},
    };
    const auto it = known.find({w, h});
    return it != known.end() ? it->second : ui::FramePlacement::fit(800, 600, w, h);
}

bool windowIs(Hall& hall, int x, int y, int w, int h) {
    const WindowGeometry g = hall.geometry();
    return g.x == x && g.y == y && g.width == w && g.height == h;
}

}  // namespace

TEST(Scaled, EveryPixelAtScaleTwoIsTheFramePixelAtHalfTheCoordinate) {
    const auto [sw, sh] = screenSize();
    if (sw < 1600 || sh < 1200) GTEST_SKIP() << "needs a display of 1600 x 1200 or more; the test command gives one";
    const Screenshot one = plainHall();
    ASSERT_EQ(one.width, 800);

    Hall hall(exampleWith({"--scale", "2"}));
    ASSERT_NE(hall.window(), 0u) << hall.stderrText();
    const Screenshot two = settled(hall);
    ASSERT_EQ(two.width, 1600);
    ASSERT_EQ(two.height, 1200);
    EXPECT_EQ(hall.sizeLimits(), (std::vector<int>{1600, 1200, 1600, 1200}));
    for (int y = 0; y < 1200; ++y)
        for (int x = 0; x < 1600; ++x)
            ASSERT_EQ(two.pixels[std::size_t(y) * 1600 + x], one.pixels[std::size_t(y / 2) * 800 + x / 2])
                << "at " << x << "," << y;

    // The bottom right corner of the window is the frame's last pixel: a double-click there
    // is on the hall.
    hall.doubleClick(1599, 1199);
    EXPECT_EQ(hall.waitExit(), 0);
    EXPECT_EQ(hall.records().back(), (json{{"ev", "end"}, {"by", "dblclick"}}));
}

TEST(FullScreen, FillsTheScreenWithTheFrameMagnifiedAndCentredOnBlack) {
    const Screenshot one = plainHall();
    const auto [sw, sh] = screenSize();
    const ui::FramePlacement p = expectedPlacement();

    Hall hall(exampleWith({"--fullscreen"}));
    ASSERT_NE(hall.window(), 0u) << hall.stderrText();
    const Screenshot full = settled(hall);
    ASSERT_EQ(full.width, sw);
    ASSERT_EQ(full.height, sh);
    EXPECT_TRUE(windowIs(hall, 0, 0, sw, sh));
    int black = 0;
    for (int y = 0; y < sh; ++y)
        for (int x = 0; x < sw; ++x) {
            const auto at = p.toFrame(x, y, 800, 600);
            const std::uint32_t expected = at ? one.pixels[std::size_t(at->y) * 800 + at->x] : 0u;
            ASSERT_EQ(full.pixels[std::size_t(y) * sw + x] & 0xFFFFFFu, expected & 0xFFFFFFu)
                << "at " << x << "," << y << " (scale " << p.scale << ", frame at " << p.x << "," << p.y << ")";
            black += !at;
        }
    EXPECT_EQ(black, sw * sh - 800 * 600 * p.scale * p.scale);
}

TEST(FullScreen, F11SwitchesAndEscapeEndsOnlyInFullScreen) {
    const auto [sw, sh] = screenSize();
    Hall hall(HallFiles::example());
    ASSERT_NE(hall.window(), 0u) << hall.stderrText();
    hall.waitForTick([](const json&) { return true; });
    const unsigned long w = hall.window();

    pressKey(w, "F11");
    EXPECT_TRUE(waitUntil([&] { return windowIs(hall, 0, 0, sw, sh); })) << "F11 did not fill the screen";
    pressKey(w, "F11");
    EXPECT_TRUE(waitUntil([&] { return windowIs(hall, (sw - 800) / 2, (sh - 600) / 2, 800, 600); }))
        << "F11 did not bring the window back";
    // Escape in the window does nothing: the F11 after it is still answered.
    pressKey(w, "Escape");
    pressKey(w, "F11");
    EXPECT_TRUE(waitUntil([&] { return windowIs(hall, 0, 0, sw, sh); }));
    EXPECT_TRUE(hall.running());
    pressKey(w, "Escape");
    EXPECT_EQ(hall.waitExit(), 0);
    EXPECT_EQ(hall.records().back(), (json{{"ev", "end"}, {"by", "close"}}));
}

TEST(FullScreen, StartedFullF11GivesTheWindowAtItsScale) {
    const auto [sw, sh] = screenSize();
    Hall hall(exampleWith({"--fullscreen", "--scale", "1"}));
    ASSERT_NE(hall.window(), 0u) << hall.stderrText();
    hall.waitForTick([](const json&) { return true; });
    EXPECT_TRUE(windowIs(hall, 0, 0, sw, sh));
    pressKey(hall.window(), "F11");
    EXPECT_TRUE(waitUntil([&] { return windowIs(hall, (sw - 800) / 2, (sh - 600) / 2, 800, 600); }));
    // Now a window: Escape is no way out, the close button is.
    pressKey(hall.window(), "Escape");
    hall.closeWindow();
    EXPECT_EQ(hall.waitExit(), 0);
    EXPECT_EQ(hall.records().back(), (json{{"ev", "end"}, {"by", "close"}}));
}

TEST(FullScreen, ADoubleClickOnTheBlackBorderIsNotOnTheHall) {
    const ui::FramePlacement p = expectedPlacement();
    if (p.x <= 0) GTEST_SKIP() << "no border at the sides on this display";
    Hall hall(exampleWith({"--fullscreen"}));
    ASSERT_NE(hall.window(), 0u) << hall.stderrText();
    hall.waitForTick([](const json&) { return true; });
    hall.doubleClick(p.x / 2, p.y + 300 * p.scale);
    const int after = hall.records().back().value("ms", 0);
    hall.waitForTick([&](const json& j) { return j["ms"].get<int>() > after + 600; });  // past the double-click time
    EXPECT_TRUE(hall.running());
    // The frame's pixel (300, 400) where the placement puts it.
    hall.doubleClick(p.x + 300 * p.scale, p.y + 400 * p.scale);
    EXPECT_EQ(hall.waitExit(), 0);
    EXPECT_EQ(hall.records().back(), (json{{"ev", "end"}, {"by", "dblclick"}}));
}
