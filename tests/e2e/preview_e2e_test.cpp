// keldora-hall preview gives the pixels the player first sees: compared with the real
// program's window under the display.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "e2e/harness.h"
#include "support/png_picture.h"

using namespace e2e;

namespace {

using Png = test_support::PngPicture;
using test_support::readPng;

TEST(Preview, GivesThePixelsOfTheProgramsFirstFrame) {
    Hall hall(HallFiles::example());
    ASSERT_NE(hall.window(), 0u) << hall.stderrText();
    // The readouts after the first tick: the status readout then differs from the first
    // frame's "0", and nothing else does until the figure moves.
    hall.waitForTick([](const json& j) { return j["lblxy"] == "6000:2700:7:4:0,0"; });
    const Screenshot shown = hall.screenshot();

    const std::string png = hall.dir() + "/preview.png";
    const std::string command = std::string(KELDORA_HALL_BINARY) + " preview '" + hall.dir() + "' -o '" + png + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const Png preview = readPng(png);
    ASSERT_EQ(preview.width, 800);
    ASSERT_EQ(preview.height, 600);

    // lblxy: Left 60, Top 60, 5295 × 435 twips.
    auto inStatusReadout = [](int x, int y) { return x >= 4 && x < 4 + 353 && y >= 4 && y < 4 + 29; };
    int differing = 0;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x)
            if (!inStatusReadout(x, y) && !(preview.at(x, y) == shown.at(x, y))) ++differing;
    EXPECT_EQ(differing, 0);

    // Scaled: each pixel a 3 × 3 square.
    ASSERT_EQ(std::system((command + " --scale 3").c_str()), 0);
    const Png big = readPng(png);
    ASSERT_EQ(big.width, 2400);
    for (int y = 0; y < 600; y += 7)
        for (int x = 0; x < 800; x += 7)
            ASSERT_EQ(big.at(3 * x + 2, 3 * y + 1), preview.at(x, y)) << x << "," << y;
}

}  // namespace
