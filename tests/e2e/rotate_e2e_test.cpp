// The picture turned for a monitor on its side or upside down (--rotate): every pixel of the
// hall where the turn puts it, in a window and filling a portrait screen, and the stick and keys
// as the player sees the screen.
#include <gtest/gtest.h>

#include "e2e/harness.h"
#include "ui/quarter_turn.h"

// Last: Xlib's macros (None, Status…) would clash with the names above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

using namespace e2e;

namespace {

Screenshot hallShown(Hall& hall) {
    EXPECT_NE(hall.window(), 0u) << hall.stderrText();
    const Screenshot s = settled(hall);
    hall.stop();
    return s;
}

// The whole of a screen of the test's own, as its server shows it.
Screenshot wholeScreen(ScreenOfItsOwn& screen, int width, int height) {
    Display* d = static_cast<Display*>(screen.display());
    Screenshot s;
    XSync(d, False);
    XImage* img = XGetImage(d, DefaultRootWindow(d), 0, 0, unsigned(width), unsigned(height), AllPlanes, ZPixmap);
    if (!img) {
        ADD_FAILURE() << "cannot read the screen's pixels";
        return s;
    }
    s.width = width;
    s.height = height;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) s.pixels.push_back(std::uint32_t(XGetPixel(img, x, y)) & 0xFFFFFFu);
    XDestroyImage(img);
    return s;
}

// How many pixels of `turned` differ from the frame `upright` turned by `degrees`.
int pixelsAstray(const Screenshot& upright, const Screenshot& turned, int degrees) {
    const ui::QuarterTurns turns = *ui::QuarterTurns::fromDegrees(degrees);
    int astray = 0;
    for (int y = 0; y < turned.height; ++y)
        for (int x = 0; x < turned.width; ++x) {
            const ui::Point from = turns.turnBack(ui::Point{x, y}, upright.width, upright.height);
            if (turned.pixels[std::size_t(y) * std::size_t(turned.width) + std::size_t(x)] !=
                upright.pixels[std::size_t(from.y) * std::size_t(upright.width) + std::size_t(from.x)])
                ++astray;
        }
    return astray;
}

class Rotate : public ::testing::TestWithParam<int> {};

TEST_P(Rotate, TurnsEveryPixelInAWindowAndFillingAPortraitScreen) {
    const int degrees = GetParam();
    const bool onItsSide = degrees % 180 != 0;
    Screenshot upright;
    {
        Hall hall(HallFiles::example());
        upright = hallShown(hall);
    }
    ASSERT_EQ(upright.width, 800);
    {
        Hall hall(exampleWith({"--rotate=" + std::to_string(degrees)}));
        const Screenshot turned = hallShown(hall);
        EXPECT_EQ(turned.width, onItsSide ? 600 : 800);
        EXPECT_EQ(turned.height, onItsSide ? 800 : 600);
        EXPECT_EQ(pixelsAstray(upright, turned, degrees), 0);
    }
    // A screen the turned hall fills exactly: full screen shows it pixel for pixel.
    const int screenW = onItsSide ? 600 : 800, screenH = onItsSide ? 800 : 600;
    ScreenOfItsOwn screen(screenW, screenH);
    ASSERT_FALSE(screen.name().empty());
    Hall hall(screen, exampleWith({"--fullscreen", "--rotate=" + std::to_string(degrees)}));
    hall.waitForRest();
    const Screenshot full = wholeScreen(screen, screenW, screenH);
    hall.stop();
    for (std::uint32_t& p : upright.pixels) p &= 0xFFFFFFu;
    EXPECT_EQ(pixelsAstray(upright, full, degrees), 0);
}

INSTANTIATE_TEST_SUITE_P(EachAngle, Rotate, ::testing::Values(0, 90, 180, 270),
                         [](const auto& info) { return "Degrees" + std::to_string(info.param); });

// On a monitor turned a quarter clockwise the hall's left is the screen's top: up on the stick
// (the Up key) walks the figure up the screen, which is to the hall's left.
TEST(RotateControls, UpWalksUpTheScreen) {
    Hall hall(exampleWith({"--rotate=90"}));
    ASSERT_NE(hall.window(), 0u) << hall.stderrText();
    const json first = hall.waitForTick([](const json&) { return true; });
    const int left = first.value("left", 0), top = first.value("top", 0);
    {
        HeldKey up(hall, "Up");
        const json moved = hall.waitForTick([&](const json& j) { return j.value("left", left) != left || j.value("top", top) != top; });
        EXPECT_LT(moved.value("left", left), left) << moved.dump();
        EXPECT_EQ(moved.value("top", top), top) << moved.dump();
    }
    hall.stop();
}

}  // namespace
