// The hall magnified: a window at --scale 2, and full screen on the display's size, sharp or
// by whole factors (the test command runs these again under displays of 1366 × 768,
// 1920 × 1080 and 2560 × 1440, and the full-screen pictures under 640 × 480 and 10000 × 200,
// where the frame is made smaller).
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <thread>

#include "e2e/harness.h"
#include "support/box_filter.h"
#include "ui/frame_placement.h"

// Last: Xlib's macros (None, Status…) would clash with the names above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

using namespace e2e;

namespace {

// The window's pixels when it is larger than the screen: moved so that each part is on the
// screen in turn, and read once the hall has shown itself again there.
Screenshot piecewise(Hall& hall, int screenW, int screenH) {
    Display* d = static_cast<Display*>(kit::x::display());
    const unsigned long w = hall.window();
    Screenshot s;
    s.width = 800;
    s.height = 600;
    s.pixels.resize(800 * 600);
    for (int top = 0; top < 600; top += screenH)
        for (int left = 0; left < 800; left += screenW) {
            const int x = std::min(left, 800 - screenW), y = std::min(top, 600 - screenH);
            XMoveWindow(d, w, -x, -y);
            XSync(d, False);
            hall.waitUntilStill();
            XImage* img = XGetImage(d, w, x, y, unsigned(screenW), unsigned(screenH), AllPlanes, ZPixmap);
            if (!img) {
                ADD_FAILURE() << "cannot read the window's pixels at " << x << "," << y;
                return s;
            }
            for (int j = 0; j < screenH; ++j)
                for (int i = 0; i < screenW; ++i)
                    s.pixels[std::size_t(y + j) * 800 + std::size_t(x + i)] = std::uint32_t(XGetPixel(img, i, j));
            XDestroyImage(img);
        }
    return s;
}

Screenshot plainHall() {
    Hall hall(HallFiles::example());
    EXPECT_NE(hall.window(), 0u) << hall.stderrText();
    const auto [sw, sh] = screenSize();
    const Screenshot s = sw < 800 || sh < 600 ? piecewise(hall, std::min(sw, 800), std::min(sh, 600)) : settled(hall);
    hall.closeWindow();
    EXPECT_EQ(hall.waitExit(), 0);
    return s;
}

// The placement full screen must have on this display with --integer: the sizes the test
// command runs under are written out; any other is worked out.
ui::FramePlacement expectedWholePlacement() {
    const auto [w, h] = screenSize();
    const std::map<std::pair<int, int>, ui::FramePlacement> known{
        {{1280, 1024}, {1, 240, 212}},
        {{1366, 768}, {1, 283, 84}},
        {{1920, 1080}, {1, 560, 240}},
        {{2560, 1440}, {2, 480, 120}},
        {{640, 480}, {4, 0, 0, 5}},  // not even 1 fits: made smaller, as without --integer
    };
    const auto it = known.find({w, h});
    return it != known.end() ? it->second : ui::FramePlacement::fit(800, 600, w, h);
}

// The placement of the hall filling this display at 4 : 3: the magnification (scale / divisor),
// the corner, and the size it is drawn at.
struct SharpPlacement {
    ui::FramePlacement placement;
    int width, height;
};

SharpPlacement expectedSharpPlacement() {
    const auto [w, h] = screenSize();
    const std::map<std::pair<int, int>, SharpPlacement> known{
        {{1280, 1024}, {{8, 0, 32, 5}, 1280, 960}},
        {{1366, 768}, {{32, 171, 0, 25}, 1024, 768}},
        {{1920, 1080}, {{9, 240, 0, 5}, 1440, 1080}},
        {{2560, 1440}, {{12, 320, 0, 5}, 1920, 1440}},
        {{640, 480}, {{4, 0, 0, 5}, 640, 480}},
        {{10000, 200}, {{33, 4868, 1, 100}, 264, 198}},
    };
    const auto it = known.find({w, h});
    if (it != known.end()) return it->second;
    const ui::FramePlacement p = ui::FramePlacement::fill(800, 600, w, h);
    return {p, 800 * p.scale / p.divisor, 600 * p.scale / p.divisor};
}

test_support::PixelGrid gridOf(const Screenshot& s) { return {s.width, s.height, s.pixels}; }

// Screen pixel i (from the hall's edge) lies wholly in frame pixel p.
bool wholly(int i, int p, const ui::FramePlacement& m) {
    return i * m.divisor >= p * m.scale && (i + 1) * m.divisor <= (p + 1) * m.scale;
}

// Along one line of screen pixels through a frame pixel of colour `colour`: `line(i)` is screen
// pixel i from the hall's edge and [first, end) those that show anything of the frame pixel.
// The frame pixel is a square block: its colour alone in the middle, at most one blended pixel
// at each end where it meets its neighbours, and nothing of it beyond.
void expectOneSquareBlock(const std::function<std::uint32_t(int)>& line, int first, int end, std::uint32_t colour,
                          const ui::FramePlacement& m) {
    int pure = 0;
    for (int i = first; i < end; ++i) {
        if ((line(i) & 0xFFFFFFu) == colour) {
            ++pure;
            continue;
        }
        EXPECT_TRUE(i == first || i == end - 1) << "a blended pixel inside the block at " << i;
    }
    const int wholeFactor = m.scale / m.divisor;
    EXPECT_GE(pure, wholeFactor - 1);
    EXPECT_LE(pure, wholeFactor);
    EXPECT_NE(line(first - 1) & 0xFFFFFFu, colour);
    EXPECT_NE(line(end) & 0xFFFFFFu, colour);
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

TEST(FullScreen, IntegerMagnifiesByTheLargestWholeFactorCentredOnBlack) {
    const Screenshot one = plainHall();
    const auto [sw, sh] = screenSize();
    const ui::FramePlacement p = expectedWholePlacement();

    Hall hall(exampleWith({"--fullscreen", "--integer"}));
    ASSERT_NE(hall.window(), 0u) << hall.stderrText();
    const Screenshot full = settled(hall);
    ASSERT_EQ(full.width, sw);
    ASSERT_EQ(full.height, sh);
    EXPECT_TRUE(windowIs(hall, 0, 0, sw, sh));
    if (!p.wholeFactor()) {
        // Not even 1 fits: the whole frame made smaller, as without --integer.
        EXPECT_EQ(p, ui::FramePlacement::fill(800, 600, sw, sh));
        const ui::Rect shown = p.toScreen(ui::Rect{0, 0, 800, 600});
        for (int y = 0; y < sh; ++y)
            for (int x = 0; x < sw; ++x) {
                const bool inside = x >= shown.x0 && x < shown.x1 && y >= shown.y0 && y < shown.y1;
                const std::uint32_t expected =
                    inside ? test_support::boxFiltered(gridOf(one), p.scale, p.divisor, x - p.x, y - p.y) : 0u;
                ASSERT_TRUE(test_support::nearlyEqual(full.pixels[std::size_t(y) * sw + x] & 0xFFFFFFu, expected))
                    << "at " << x << "," << y;
            }
        return;
    }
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

TEST(FullScreen, FillsTheScreenAtFourToThreeWithSquarePixelsCentredOnBlack) {
    const Screenshot one = plainHall();
    const test_support::PixelGrid frame = gridOf(one);
    const auto [sw, sh] = screenSize();
    const auto [p, width, height] = expectedSharpPlacement();
    ASSERT_EQ(p, ui::FramePlacement::fill(800, 600, sw, sh));
    EXPECT_EQ(width * 3, height * 4);
    // The next whole 4:3 size (four pixels across, three down) would not fit.
    EXPECT_TRUE(width + 4 > sw || height + 3 > sh) << "not as large as the screen allows";

    Hall hall(exampleWith({"--fullscreen"}));
    ASSERT_NE(hall.window(), 0u) << hall.stderrText();
    const Screenshot full = settled(hall);
    ASSERT_EQ(full.width, sw);
    ASSERT_EQ(full.height, sh);
    EXPECT_TRUE(windowIs(hall, 0, 0, sw, sh));
    // Black around the hall; in it, every pixel the frame pixels it covers, by their shares.
    for (int y = 0; y < sh; ++y)
        for (int x = 0; x < sw; ++x) {
            const std::uint32_t shown = full.pixels[std::size_t(y) * sw + x] & 0xFFFFFFu;
            const int i = x - p.x, j = y - p.y;
            if (i < 0 || j < 0 || i >= width || j >= height) {
                ASSERT_EQ(shown, 0u) << "the border at " << x << "," << y;
                continue;
            }
            const std::uint32_t expected = test_support::boxFiltered(frame, p.scale, p.divisor, i, j);
            ASSERT_TRUE(test_support::nearlyEqual(shown, expected))
                << std::hex << shown << " for " << expected << std::dec << " at " << x << "," << y;
        }

    if (p.scale < p.divisor) {  // made smaller: no screen pixel lies wholly in a frame pixel
        hall.closeWindow();
        EXPECT_EQ(hall.waitExit(), 0);
        return;
    }
    // A one-pixel feature of the hall, a colour far from its four neighbours' (in rows and
    // columns that some screen pixels lie wholly in), is a square block across and down.
    int bestX = -1, bestY = -1, bestContrast = 0;
    auto distance = [](std::uint32_t a, std::uint32_t b) {
        int d = 0;
        for (int shift = 0; shift < 24; shift += 8) d = std::max(d, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
        return d;
    };
    auto whollyShown = [&](int q) {
        for (int i = q * p.scale / p.divisor; i <= (q + 1) * p.scale / p.divisor; ++i)
            if (wholly(i, q, p)) return i;
        return -1;
    };
    for (int y = 1; y < 599; ++y)
        for (int x = 1; x < 799; ++x) {
            const std::uint32_t c = frame.at(x, y);
            const int contrast = std::min({distance(c, frame.at(x - 1, y)), distance(c, frame.at(x + 1, y)),
                                           distance(c, frame.at(x, y - 1)), distance(c, frame.at(x, y + 1))});
            if (contrast > bestContrast && whollyShown(x) >= 0 && whollyShown(y) >= 0) {
                bestContrast = contrast;
                bestX = x;
                bestY = y;
            }
        }
    ASSERT_GE(bestContrast, 64) << "the hall has no one-pixel feature to look at";
    SCOPED_TRACE("the frame pixel " + std::to_string(bestX) + "," + std::to_string(bestY));
    const std::uint32_t colour = frame.at(bestX, bestY);
    auto first = [&](int q) { return q * p.scale / p.divisor; };
    auto end = [&](int q) { return ((q + 1) * p.scale + p.divisor - 1) / p.divisor; };
    const int row = whollyShown(bestY), column = whollyShown(bestX);
    auto at = [&](int i, int j) { return full.pixels[std::size_t(p.y + j) * sw + std::size_t(p.x + i)]; };
    expectOneSquareBlock([&](int i) { return at(i, row); }, first(bestX), end(bestX), colour, p);
    expectOneSquareBlock([&](int j) { return at(column, j); }, first(bestY), end(bestY), colour, p);
    hall.closeWindow();
    EXPECT_EQ(hall.waitExit(), 0);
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

// Every F11 of a quick burst counts, in order: after an even number the window is back as it
// was, after an odd number it fills the screen, and the presses after a burst still work; on a
// display with a window manager and on one without.
TEST(FullScreen, EveryF11OfAQuickBurstCountsInOrder) {
    const auto [sw, sh] = screenSize();
    if (sw < 800 || sh < 600) GTEST_SKIP() << "the window does not fit this display";
    for (const bool managed : {false, true}) {
        SCOPED_TRACE(managed ? "with a window manager" : "without a window manager");
        std::optional<WindowManager> manager;
        if (managed) manager.emplace();
        Hall hall(HallFiles::example());
        ASSERT_NE(hall.window(), 0u) << hall.stderrText();
        hall.waitForTick([](const json&) { return true; });
        auto sized = [&](int w, int h) {
            const WindowGeometry g = hall.geometry();
            return g.width == w && g.height == h && (w != sw || (g.x == 0 && g.y == 0));
        };
        bool full = false;
        for (const int presses : {50, 51, 1, 2, 3, 1}) {
            SCOPED_TRACE(std::to_string(presses) + " presses");
            std::vector<KeyEvent> keys;
            for (int i = 0; i < presses; ++i) keys.insert(keys.end(), {{"F11", true}, {"F11", false}});
            // Left held after the burst: the tick that reads it comes after the loop has taken
            // every F11 before it.
            keys.push_back({"Left", true});
            const int before = hall.records().back().value("ms", 0);
            hall.keys(keys);
            hall.waitForTick([&](const json& j) {
                return j["ms"].get<int>() > before && j["poll"].is_array() && j["poll"][0] == -1;
            });
            hall.keyUp("Left");
            full = full != (presses % 2 == 1);
            EXPECT_TRUE(waitUntil([&] { return full ? sized(sw, sh) : sized(800, 600); }, 20s))
                << (full ? "not full screen" : "not the window") << "; the window is " << hall.geometry().width << "x"
                << hall.geometry().height;
        }
        hall.closeWindow();
        EXPECT_EQ(hall.waitExit(), 0);
    }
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

TEST(FullScreen, F11FromAScaledWindowComesBackToThatWindowAtItsScale) {
    const auto [sw, sh] = screenSize();
    if (sw < 1600 || sh < 1200) GTEST_SKIP() << "needs a display of 1600 x 1200 or more; the test command gives one";
    const Screenshot one = plainHall();
    for (const bool startFull : {false, true}) {
        SCOPED_TRACE(startFull ? "started full" : "started in the window");
        Hall hall(exampleWith(startFull ? std::vector<std::string>{"--scale", "2", "--fullscreen"}
                                        : std::vector<std::string>{"--scale", "2"}));
        ASSERT_NE(hall.window(), 0u) << hall.stderrText();
        hall.waitForTick([](const json&) { return true; });
        const unsigned long w = hall.window();
        if (!startFull) {
            EXPECT_TRUE(waitUntil([&] { return windowIs(hall, (sw - 1600) / 2, (sh - 1200) / 2, 1600, 1200); }));
            pressKey(w, "F11");
        }
        EXPECT_TRUE(waitUntil([&] { return windowIs(hall, 0, 0, sw, sh); })) << "not full screen";
        pressKey(w, "F11");
        EXPECT_TRUE(waitUntil([&] { return windowIs(hall, (sw - 1600) / 2, (sh - 1200) / 2, 1600, 1200); }))
            << "F11 did not bring back the window at --scale 2";
        EXPECT_EQ(hall.sizeLimits(), (std::vector<int>{1600, 1200, 1600, 1200}));
        // The picture at twice its size, once the frames after the switch have been shown
        // (a busy machine shows them later).
        auto firstDifference = [&](const Screenshot& two) -> std::optional<std::pair<int, int>> {
            for (int y = 0; y < 1200; ++y)
                for (int x = 0; x < 1600; ++x)
                    if ((two.pixels[std::size_t(y) * 1600 + x] & 0xFFFFFFu) !=
                        (one.pixels[std::size_t(y / 2) * 800 + x / 2] & 0xFFFFFFu))
                        return std::pair{x, y};
            return std::nullopt;
        };
        Screenshot two;
        const bool shown = waitUntil([&] {
            two = hall.screenshot();
            return two.width == 1600 && two.height == 1200 && !firstDifference(two);
        });
        ASSERT_EQ(two.width, 1600);
        ASSERT_EQ(two.height, 1200);
        if (!shown) {
            const auto [x, y] = *firstDifference(two);
            ADD_FAILURE() << "not the picture at twice its size: at " << x << "," << y;
            two.save(hall.dir() + "/scaled.ppm");
        }
        hall.closeWindow();
        EXPECT_EQ(hall.waitExit(), 0);
    }
}

TEST(FullScreen, ADoubleClickOnTheBlackBorderIsNotOnTheHall) {
    const auto [sw, sh] = screenSize();
    const ui::FramePlacement p = expectedSharpPlacement().placement;
    if (p.x <= 0 && p.y <= 0) GTEST_SKIP() << "no border on this display";
    Hall hall(exampleWith({"--fullscreen"}));
    ASSERT_NE(hall.window(), 0u) << hall.stderrText();
    hall.waitForTick([](const json&) { return true; });
    if (p.x > 0)
        hall.doubleClick(p.x / 2, sh / 2);
    else
        hall.doubleClick(sw / 2, p.y / 2);
    std::this_thread::sleep_for(600ms);  // past the double-click time: the least that must pass
    hall.waitUntilStill();
    EXPECT_TRUE(hall.running());
    // The middle of the frame's pixel (300, 400) where the placement puts it.
    const ui::Rect pixel = p.toScreen(ui::Rect{300, 400, 301, 401});
    hall.doubleClick((pixel.x0 + pixel.x1) / 2, (pixel.y0 + pixel.y1) / 2);
    EXPECT_EQ(hall.waitExit(), 0);
    EXPECT_EQ(hall.records().back(), (json{{"ev", "end"}, {"by", "dblclick"}}));
}
