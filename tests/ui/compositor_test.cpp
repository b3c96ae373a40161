#include "ui/compositor.h"

#include <gtest/gtest.h>

#include "support/fixed_font.h"

namespace {

constexpr ui::Rgb kGrey{64, 64, 64};
constexpr ui::Rgb kNavy{0, 0, 128};
constexpr ui::Rgb kYellow{255, 255, 0};
constexpr ui::Rgb kRed{255, 0, 0};

ui::Picture solid(int w, int h, ui::Rgb c, ui::Picture::Kind kind = ui::Picture::Kind::Opaque) {
    ui::Picture p(w, h, kind);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) p.set(x, y, c);
    return p;
}

// A 100 × 80 pixel hall with one 40 × 30 panel inside it at (10, 20).
struct Scene {
    ui::Damage damage;
    ui::Picture panelPicture = solid(30, 30, kYellow);  // narrower than the panel
    ui::PictureBox hall{damage, 0, 0, 100 * 15, 80 * 15, true, kGrey, nullptr};
    ui::PictureBox panel{damage, 10 * 15, 20 * 15, 40 * 15, 30 * 15, true, kNavy, &panelPicture};
    ui::Frame frame{100, 80};
    FixedFont font;

    Scene() { hall.boxes = {&panel}; }
    void draw() { ui::compose(hall, font, frame); }
};

}  // namespace

TEST(Compositor, PanelShowsItsPictureThenItsBackgroundAndIsCutAtItsCurrentSize) {
    Scene s;
    s.draw();
    EXPECT_EQ(s.frame.rgb(10, 20), kYellow);  // the picture's top-left corner at the box's corner
    EXPECT_EQ(s.frame.rgb(39, 49), kYellow);
    EXPECT_EQ(s.frame.rgb(40, 20), kNavy);    // past the picture's width the background shows
    EXPECT_EQ(s.frame.rgb(50, 20), kGrey);    // past the box the hall shows

    s.panel.setWidth(800);  // 53.3 px: cut to 53
    s.panel.setHeight(60);  // 4 px
    s.draw();
    EXPECT_EQ(s.frame.rgb(10 + 19, 23), kYellow);
    EXPECT_EQ(s.frame.rgb(10 + 19, 24), kGrey);   // below the 4-pixel strip
    s.panel.setWidth(0);
    s.draw();
    EXPECT_EQ(s.frame.rgb(10, 20), kGrey);  // a panel of width 0 shows nothing
}

TEST(Compositor, ChildrenAreCutAtTheShrinkingContainer) {
    Scene s;
    ui::Picture red = solid(20, 20, kRed, ui::Picture::Kind::Masked);
    ui::Image img(s.damage, 15 * 15, 0, 300, 300, true, &red);  // x 25..44 inside a 40-wide panel
    s.panel.items = {&img};
    s.draw();
    EXPECT_EQ(s.frame.rgb(10 + 34, 25), kRed);
    s.panel.setWidth(20 * 15);  // the panel now ends at x = 30
    s.draw();
    EXPECT_EQ(s.frame.rgb(10 + 19, 25), kRed);
    EXPECT_EQ(s.frame.rgb(10 + 20, 25), kGrey);  // the image does not spill out of the panel
}

TEST(Compositor, ChildBoxesLieOverLabelsAndImagesWhateverTheItemOrder) {
    Scene s;
    ui::Picture red = solid(40, 40, kRed, ui::Picture::Kind::Masked);
    ui::Image img(s.damage, 0, 0, 600, 600, true, &red);
    ui::Label lbl(s.damage, 0, 0, 1500, 600, true, "WWWWWWWWWWWW", ui::Font{}, ui::Rgb{0, 255, 0},
                  ui::Align::Left);
    s.hall.items = {&img, &lbl};  // label in front of the image
    s.draw();
    EXPECT_EQ(s.frame.rgb(5, 5), (ui::Rgb{0, 255, 0}));  // label over image
    EXPECT_EQ(s.frame.rgb(5, 15), kRed);                 // below the label's one line: the image
    EXPECT_EQ(s.frame.rgb(20, 25), kYellow);             // the panel lies over both
}

TEST(Compositor, MaskedPicturesShowThroughOnlyWhereTransparentAndKeepBlackOutlines) {
    Scene s;
    ui::Picture sprite(4, 1, ui::Picture::Kind::Masked);
    sprite.set(0, 0, ui::Rgb{0, 0, 0});  // a black outline pixel: drawn
    sprite.set(2, 0, kRed);              // pixels 1 and 3 stay transparent
    ui::Image img(s.damage, 60 * 15, 5 * 15, 60, 15, true, &sprite);
    s.hall.items = {&img};
    s.draw();
    EXPECT_EQ(s.frame.rgb(60, 5), (ui::Rgb{0, 0, 0}));
    EXPECT_EQ(s.frame.rgb(61, 5), kGrey);
    EXPECT_EQ(s.frame.rgb(62, 5), kRed);
    EXPECT_EQ(s.frame.rgb(63, 5), kGrey);
}

TEST(Compositor, LabelsAlignWrapAtWordsAndDropLinesBeyondTheirHeight) {
    Scene s;
    s.panel.setVisible(false);
    // 60 px wide (ten characters), 25 px high: two lines of 10 px fit, a third does not.
    ui::Label lbl(s.damage, 0, 0, 60 * 15, 25 * 15, true, "aaaa bbbb cccc dddd", ui::Font{}, kRed,
                  ui::Align::Center);
    s.hall.items = {&lbl};
    s.draw();
    // "aaaa bbbb" is 54 px wide: centred, it starts at x = 3.
    EXPECT_EQ(s.frame.rgb(2, 5), kGrey);
    EXPECT_EQ(s.frame.rgb(3, 5), kRed);
    EXPECT_EQ(s.frame.rgb(3, 19), kRed);    // second line "cccc dddd", rows 10 to 19
    lbl.setText("aaaa bbbb cccc dddd eeee");
    s.draw();
    // "eeee" would take rows 20 to 29 of a 25-row label: a line that does not fit is not shown.
    EXPECT_EQ(s.frame.rgb(3, 21), kGrey);
}

TEST(TextWrap, BreaksAtLineBreaksThenAtBlanksThenInsideLongWords) {
    FixedFont font;
    struct Case { const char* text; int width; std::vector<std::string> lines; };
    const Case cases[] = {
        {"one two", 60, {"one two"}},
        {"one two three", 48, {"one two", "three"}},
        {"a\r\nb\rc\nd", 60, {"a", "b", "c", "d"}},
        {"line\r\n\r\nafter", 60, {"line", "", "after"}},
        {"abcdefghij", 24, {"abcd", "efgh", "ij"}},           // no blank: broken between characters
        {"ゲームの題名です", 24, {"ゲームの", "題名です"}},  // multi-byte characters stay whole
        // Bytes that are no character: an overlong form or a surrogate shows as one replacement
        // glyph and stays whole; a stray continuation byte is a character of its own.
        {"ab\xE0\x80\x80" "cd\xED\xA0\x80", 18, {"ab\xE0\x80\x80", "cd\xED\xA0\x80"}},
        {"a\x80\x80" "b", 12, {"a\x80", "\x80" "b"}},
        {"", 60, {""}},
    };
    for (const Case& c : cases) EXPECT_EQ(ui::wrapText(font, ui::Font{}, c.text, c.width), c.lines) << c.text;
}

TEST(FrameUpdater, RedrawsOnlyWhatChanged) {
    Scene s;
    ui::Picture red = solid(8, 8, kRed, ui::Picture::Kind::Masked);
    ui::Image img(s.damage, 0, 0, 120, 120, true, &red);
    s.hall.items = {&img};
    ui::FrameUpdater updater;
    ASSERT_EQ(updater.update(s.hall, s.font, s.frame), (std::vector<ui::Rect>{{0, 0, 100, 80}}));
    EXPECT_TRUE(updater.update(s.hall, s.font, s.frame).empty());

    img.setLeft(4 * 15);  // moves 4 px right: old and new places join into one area
    EXPECT_EQ(updater.update(s.hall, s.font, s.frame), (std::vector<ui::Rect>{{0, 0, 12, 8}}));
    EXPECT_EQ(s.frame.rgb(0, 0), kGrey);
    EXPECT_EQ(s.frame.rgb(11, 0), kRed);

    s.panel.setVisible(false);
    EXPECT_EQ(updater.update(s.hall, s.font, s.frame), (std::vector<ui::Rect>{{10, 20, 50, 50}}));
    EXPECT_EQ(s.frame.rgb(10, 20), kGrey);
}
