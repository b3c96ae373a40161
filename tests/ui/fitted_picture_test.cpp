// A picture made to fit a box: proportions kept, and every source pixel counted by its share.
#include "ui/fitted_picture.h"

#include <gtest/gtest.h>

namespace {

ui::RgbPixels solid(int width, int height, ui::Rgb c) {
    ui::RgbPixels p{width, height, {}};
    for (int i = 0; i < width * height; ++i) p.bytes.insert(p.bytes.end(), {c.r, c.g, c.b});
    return p;
}

struct FitCase {
    const char* what;
    int width, height;
    ui::PictureSize box, fitted;
};

TEST(FittedPicture, KeepsTheProportionsInsideTheBox) {
    const FitCase cases[] = {
        {"a wide picture in a cabinet's screen", 320, 240, {36, 29}, {36, 27}},
        {"a tall one stands upright", 240, 320, {36, 29}, {22, 29}},
        {"a large wide one in the panel", 1600, 1200, {357, 80}, {107, 80}},
        {"a tall one in a table's screen", 224, 288, {20, 32}, {20, 26}},
        {"a small one grows", 4, 3, {36, 29}, {36, 27}},
        {"a one-row strip keeps a row", 1000, 1, {36, 29}, {36, 1}},
        {"an empty picture has no size", 0, 10, {36, 29}, {0, 0}},
    };
    for (const FitCase& c : cases) {
        EXPECT_EQ(ui::fittedSize(c.width, c.height, c.box), c.fitted) << c.what;
        const ui::Picture p = ui::fitted(solid(c.width, c.height, {1, 2, 3}), c.box);
        EXPECT_EQ((ui::PictureSize{p.width(), p.height()}), c.fitted) << c.what;
    }
}

TEST(FittedPicture, EachPixelShowsEverySourcePixelItCoversByItsShare) {
    // One-pixel stripes of black and white: a pixel sampled from one of them would be black
    // or white; counted by area, every one is the grey between.
    ui::RgbPixels stripes{64, 48, {}};
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x) {
            const std::uint8_t v = (x + y) % 2 ? 255 : 0;
            stripes.bytes.insert(stripes.bytes.end(), {v, v, v});
        }
    const ui::Picture small = ui::scaledByArea(stripes, {8, 6});
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x) EXPECT_NEAR(small.rgb(x, y).g, 128, 1) << x << "," << y;

    // Left half red, right half blue, halved: the colours stay apart, each on its side.
    ui::RgbPixels halves{40, 30, {}};
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            halves.bytes.insert(halves.bytes.end(), {std::uint8_t(x < 20 ? 255 : 0), 0, std::uint8_t(x < 20 ? 0 : 255)});
    const ui::Picture half = ui::scaledByArea(halves, {20, 15});
    EXPECT_EQ(half.rgb(9, 7), (ui::Rgb{255, 0, 0}));
    EXPECT_EQ(half.rgb(10, 7), (ui::Rgb{0, 0, 255}));
}

}  // namespace
