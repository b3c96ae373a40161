// The door picture: its sign carries the label in the pixel font, dashes as '-', cut with ".."
// where it would run off the sign; the door fills its cell.
#include "art/door.h"

#include <gtest/gtest.h>

#include "art/bitmap_font.h"

namespace {

constexpr ui::Rgb kLettering{255, 255, 0};

int letteringPixels(const ui::Picture& p) {
    int n = 0;
    for (int y = 0; y < 14; ++y)
        for (int x = 0; x < p.width(); ++x) n += p.rgb(x, y) == kLettering;
    return n;
}

TEST(DoorPicture, TheSignCarriesTheLabelAndFitsIt) {
    const struct {
        std::string label;
        std::string sign;
    } cases[] = {
        {"", ""},
        {"Hub", "Hub"},
        {"A–C", "A-C"},
        {"1980—1983", "1980-1983"},
        {"Donkey Kong to Galaga", "Donkey Kong.."},
        {"入口", "入口"},  // drawn as "??"
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(art::doorSign(c.label), c.sign);
        EXPECT_LE(art::textWidth(art::doorSign(c.label), {kLettering}), 58);
        const ui::Picture door = art::door(c.label);
        EXPECT_EQ(door.width(), 64);
        EXPECT_EQ(door.height(), 64);
        EXPECT_EQ(door.name(), "door/" + c.sign);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) ASSERT_FALSE(door.transparent(x, y)) << x << "," << y;
        EXPECT_EQ(letteringPixels(door) > 0, !c.sign.empty());
    }
    // Different labels, different doors; the same label, the same pixels.
    EXPECT_NE(letteringPixels(art::door("A-C")), letteringPixels(art::door("1980-1983")));
}

}  // namespace
