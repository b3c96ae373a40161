#include "ui/picture.h"

#include <gtest/gtest.h>

TEST(Picture, MaskedPictureStartsTransparentAndStoresBlackThere) {
    ui::Picture p(4, 2, ui::Picture::Kind::Masked);
    EXPECT_TRUE(p.transparent(3, 1));
    p.set(1, 1, ui::Rgb{0, 0, 0});  // a black outline pixel stays drawn
    EXPECT_FALSE(p.transparent(1, 1));
    p.clear(1, 1);
    EXPECT_TRUE(p.transparent(1, 1));
    EXPECT_EQ(p.at(1, 1), ui::Picture::kTransparent);
    p.set(9, 9, ui::Rgb{1, 2, 3});  // outside: ignored
}

// A 2 × 2 source (one pixel transparent) copied onto a 3 × 3 grey picture at every offset
// that leaves part of it inside, and some that leave none: each pixel is as if set one by one.
TEST(Picture, CopyDrawnCopiesOnlyDrawnPixelsAndDropsWhatFallsOutside) {
    ui::Picture src(2, 2, ui::Picture::Kind::Masked);
    src.set(0, 0, ui::Rgb{1, 0, 0});
    src.set(1, 0, ui::Rgb{2, 0, 0});
    src.set(0, 1, ui::Rgb{0, 0, 0});  // drawn black; (1, 1) stays transparent
    for (int dy = -3; dy <= 4; ++dy)
        for (int dx = -3; dx <= 4; ++dx) {
            ui::Picture copied(3, 3, ui::Picture::Kind::Opaque), expected(3, 3, ui::Picture::Kind::Opaque);
            copied.fill(0, 0, 3, 3, ui::Rgb{9, 9, 9});
            expected.fill(0, 0, 3, 3, ui::Rgb{9, 9, 9});
            copied.copyDrawn(src, dx, dy);
            for (int y = 0; y < 2; ++y)
                for (int x = 0; x < 2; ++x)
                    if (!src.transparent(x, y)) expected.set(x + dx, y + dy, src.rgb(x, y));
            ASSERT_TRUE(copied.samePixels(expected)) << dx << "," << dy;
        }
}

// Rows 0, 1 and 3 alike, row 2 different: three rows' pixels are stored once, the picture
// reads as before, and a later change touches only its own row.
TEST(Picture, SharedEqualRowsReadAsBeforeAndComeApartOnChange) {
    ui::Picture p(3, 4, ui::Picture::Kind::Masked);
    for (int y : {0, 1, 3}) p.set(1, y, ui::Rgb{5, 6, 7});
    p.set(0, 2, ui::Rgb{1, 1, 1});
    const ui::Picture whole = p;
    p.shareEqualRows();
    EXPECT_EQ(p.storedPixels(), 2u * 3);
    EXPECT_TRUE(p.samePixels(whole));
    EXPECT_EQ(p.runs().size(), 4u);
    EXPECT_EQ(p.rowStart(3), 3u);

    p.set(2, 0, ui::Rgb{9, 9, 9});
    EXPECT_EQ(p.storedPixels(), 4u * 3);
    EXPECT_EQ(p.rgb(2, 0), (ui::Rgb{9, 9, 9}));
    for (int y : {1, 3}) EXPECT_TRUE(p.transparent(2, y)) << y;
    EXPECT_EQ(p.rgb(1, 3), (ui::Rgb{5, 6, 7}));
}
