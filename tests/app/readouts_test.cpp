// The readouts turned off: the wall shows where they stood, and nothing else changes.
#include <gtest/gtest.h>

#include <clocale>

#include "art/art.h"
#include "hall_app_rig.h"

namespace {

struct Area {
    const ui::Label& label;
    // Left, top, width and height are each converted from twips before they are added. The right
    // and bottom edges lie outside the area, so the loops below and holds() both stop before x1
    // and y1.
    ui::Rect pixels() const {
        const int x = ui::twipsToPixels(label.left()), y = ui::twipsToPixels(label.top());
        return {x, y, x + ui::twipsToPixels(label.width()), y + ui::twipsToPixels(label.height())};
    }
    bool holds(int x, int y) const {
        const ui::Rect r = pixels();
        return x >= r.x0 && x < r.x1 && y >= r.y0 && y < r.y1;
    }
};

TEST(Readouts, OffLeavesTheWallWhereTheyStoodAndTheRestAsItWas) {
    std::setlocale(LC_ALL, "C.UTF-8");
    // Both rigs get the same start and the same walk, so a pixel that differs between their frames
    // comes from the readouts.
    app_test::Rig on, off;
    off.app.showReadouts(false);
    for (app_test::Rig* rig : {&on, &off}) {
        rig->app.startUp(HallState{}, {});  // no tiles: the bare hall picture behind them
        rig->walk({1, 0, 0}, 3);            // the readouts have something to say
    }
    const ui::Frame& shown = on.drawn();
    const ui::Frame& bare = off.drawn();
    const ui::Picture wall = art::hallBackground();
    const Area areas[] = {{on.app.form.lblxy}, {on.app.form.lblchr}};
    for (const Area& area : areas) {
        const ui::Rect r = area.pixels();
        int written = 0;
        for (int y = r.y0; y < r.y1; ++y)
            for (int x = r.x0; x < r.x1; ++x) {
                // The mask leaves out the top byte, so only the lower 24 bits of frame and picture
                // have to agree.
                ASSERT_EQ(bare.at(x, y) & 0xFFFFFF, wall.at(x, y) & 0xFFFFFF) << x << "," << y;
                written += shown.at(x, y) != bare.at(x, y);
            }
        EXPECT_GT(written, 20) << "the readout is there when on";
    }
    for (int y = 0; y < shown.height; ++y)
        for (int x = 0; x < shown.width; ++x)
            if (!areas[0].holds(x, y) && !areas[1].holds(x, y)) {
                // No mask here: two frames of the same hall are compared, so their pixels must be
                // equal in full.
                ASSERT_EQ(shown.at(x, y), bare.at(x, y)) << x << "," << y;
            }
}

}  // namespace
