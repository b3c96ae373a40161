// The hall window as composed from its layout: what shows where at start and while the
// panel unfolds.
#include "form/hall_scene.h"

#include <gtest/gtest.h>

#include "support/fixed_font.h"
#include "ui/client_area.h"
#include "ui/compositor.h"

namespace {

struct Drawn {
    HallScene form;
    FixedFont font;
    ui::Frame frame{ui::kClientWidth, ui::kClientHeight};
    void draw() { ui::compose(form.hallBox, font, frame); }
    ui::Rgb hall(int x, int y) const { return form.hallPicture.rgb(x, y); }
};

}  // namespace

TEST(HallWindow, StartsWithTheFigureOnItsCellAndThePanelHidden) {
    Drawn d;
    d.draw();
    // The figure stands at pixel (400, 180); its feet end on row 95 of its picture.
    const ui::Picture& figure = d.form.figurePicture;
    EXPECT_EQ(figure.name(), "my2/0");
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 64; ++x)
            if (!figure.transparent(x, y)) {
                ASSERT_EQ(d.frame.rgb(400 + x, 180 + y), figure.rgb(x, y)) << x << "," << y;
            }
    // Nothing of the panel: the hall background shows at its place.
    EXPECT_EQ(d.frame.rgb(240, 228), d.hall(240, 228));
    // The hall picture is 605 pixels high; the window shows its upper 600 rows.
    EXPECT_EQ(d.frame.rgb(799, 599), d.hall(799, 599));
}

TEST(HallWindow, PaintsThePanelAndTheTitleCardWhenTheyFirstShow) {
    Drawn d;
    d.draw();
    EXPECT_FALSE(d.form.panelPicture.painted());
    EXPECT_FALSE(d.form.titlePicture.painted());
    d.form.picinfo.setVisible(true);
    d.draw();
    EXPECT_TRUE(d.form.panelPicture.painted());
    EXPECT_FALSE(d.form.titlePicture.painted());
    d.form.pictitle.setVisible(true);
    d.draw();
    EXPECT_TRUE(d.form.titlePicture.painted());
}

TEST(HallWindow, PanelOf800By60TwipsShowsA53By4StripOfItsPicture) {
    Drawn d;
    d.form.picinfo.setVisible(true);
    d.form.picinfo.setWidth(800);
    d.form.picinfo.setHeight(60);
    d.draw();
    const ui::Picture& panel = d.form.panelPicture.get();
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 53; ++x) ASSERT_EQ(d.frame.rgb(236 + x, 224 + y), panel.rgb(x, y)) << x << "," << y;
    EXPECT_EQ(d.frame.rgb(236 + 53, 224), d.hall(236 + 53, 224));
    EXPECT_EQ(d.frame.rgb(236, 224 + 4), d.hall(236, 224 + 4));
}

TEST(HallWindow, FullPanelShowsTheTitleCardFourPixelsInsideAndTheNavyEdgeColumn) {
    Drawn d;
    d.form.picinfo.setVisible(true);
    d.form.pictitle.setVisible(true);
    d.form.picinfo.setWidth(5600);
    d.form.picinfo.setHeight(3460);
    d.draw();
    const ui::Picture& card = d.form.titlePicture.get();
    // The card's top-left pixel sits at panel (4, 4); it shows 361 × 217 of its 366 × 223.
    EXPECT_EQ(d.frame.rgb(240, 228), card.rgb(0, 0));
    EXPECT_EQ(d.frame.rgb(240 + 360, 228 + 216), card.rgb(360, 216));
    // Unfolded to 5600 twips the panel is 373 pixels wide: its picture shows up to column
    // 372 and the hall lies beyond.
    EXPECT_EQ(d.frame.rgb(236 + 372, 224 + 100), d.form.panelPicture.get().rgb(372, 100));
    EXPECT_EQ(d.frame.rgb(236 + 373, 224 + 100), d.hall(236 + 373, 224 + 100));
    // At its layout width of 375 pixels the panel's navy background shows in the one column
    // its 374-pixel picture leaves.
    d.form.picinfo.setWidth(5625);
    d.draw();
    EXPECT_EQ(d.frame.rgb(236 + 374, 224 + 100), (ui::Rgb{0, 0, 128}));
}
