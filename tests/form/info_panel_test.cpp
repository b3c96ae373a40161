// The info panel's opening, unfolding, folding and closing on the window's own panel.
#include "form/info_panel.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Size {
    float width, height;
    bool operator==(const Size&) const = default;
};

void PrintTo(const Size& s, std::ostream* os) { *os << s.width << " x " << s.height; }

struct Panel {
    HallScene form;
    HallState hall;
    Size size() const { return {form.picinfo.width(), form.picinfo.height()}; }
};

TEST(InfoPanel, OpeningHandsTheTicksToThePanelAndClosingHandsThemBack) {
    Panel p;
    GameEntry game;
    game.title = "Galaxy Wars";
    info_panel::openForGame(p.form, p.hall, game);
    EXPECT_EQ(p.size(), (Size{0, 60}));
    EXPECT_TRUE(p.form.picinfo.visible());
    EXPECT_FALSE(p.form.pictitle.visible());
    EXPECT_EQ(p.form.lblgamename.text(), "Galaxy Wars");
    EXPECT_FALSE(p.hall.noGameShown);
    EXPECT_EQ(p.form.walkTimer.interval(), 0);
    EXPECT_EQ(p.form.panelTimer.interval(), HallScene::kPanelTickMs);
    EXPECT_EQ(p.hall.panelState, PanelState::Widen);

    p.form.lblPLAYDISP[0].setColor(panel_lines::kDimmed);
    p.form.lblPLAYDISP[1].setText(panel_lines::kClose);
    info_panel::close(p.form);
    EXPECT_FALSE(p.form.picinfo.visible());
    EXPECT_EQ(p.form.walkTimer.interval(), HallScene::kWalkTickMs);
    EXPECT_EQ(p.form.panelTimer.interval(), 0);
    EXPECT_EQ(p.form.lblPLAYDISP[0].color(), panel_lines::kOffered);
    EXPECT_EQ(p.form.lblPLAYDISP[1].text(), panel_lines::kCancel);

    info_panel::openForTitleCard(p.form, p.hall);
    EXPECT_TRUE(p.form.pictitle.visible());
    EXPECT_EQ(p.form.lblgamename.text(), "Galaxy Wars") << "the title label keeps its text";
    EXPECT_EQ(p.size(), (Size{0, 60}));
}

struct UnfoldCase {
    float widthStep, heightStep;
    std::vector<float> widths;  // after each widening tick; the last one is done
    float lastHeight;
    int heightTicks;
};

// The step is the only setting: whatever it is, the panel stops within a strip of its layout
// size (5625 × 3465) and never passes it.
class Unfolding : public testing::TestWithParam<UnfoldCase> {};

TEST_P(Unfolding, StopsWithinAStripOfTheLayoutSizeAndNeverPastIt) {
    const UnfoldCase& c = GetParam();
    Panel p;
    info_panel::openForTitleCard(p.form, p.hall);
    std::vector<float> widths;
    for (bool done = false; !done && widths.size() < 100;) {
        done = info_panel::widen(p.form.picinfo, c.widthStep);
        widths.push_back(p.form.picinfo.width());
    }
    EXPECT_EQ(widths, c.widths);
    int ticks = 0;
    while (!info_panel::heighten(p.form.picinfo, c.heightStep) && ticks < 100) ++ticks;
    EXPECT_EQ(ticks + 1, c.heightTicks);
    EXPECT_EQ(p.form.picinfo.height(), c.lastHeight);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, Unfolding,
    testing::Values(UnfoldCase{800, 200, {800, 1600, 2400, 3200, 4000, 4800, 5600}, 3460, 17},
                    UnfoldCase{1000, 1000, {1000, 2000, 3000, 4000, 5000, 5625}, 3465, 4},
                    UnfoldCase{6000, 4000, {5625}, 3465, 1},
                    UnfoldCase{2790, 3400, {2790, 5580}, 3460, 1}));

TEST(InfoPanel, FoldingLandsOnTheStripAndNeverBelowZeroWidth) {
    Panel p;
    p.form.picinfo.setWidth(1000);
    p.form.picinfo.setHeight(350);
    EXPECT_FALSE(info_panel::lower(p.form.picinfo, 200));
    EXPECT_EQ(p.size(), (Size{1000, 150}));
    EXPECT_TRUE(info_panel::lower(p.form.picinfo, 200));
    EXPECT_EQ(p.size(), (Size{1000, 60}));
    EXPECT_FALSE(info_panel::narrow(p.form.picinfo, 800));
    EXPECT_EQ(p.size(), (Size{200, 60}));
    EXPECT_TRUE(info_panel::narrow(p.form.picinfo, 800));
    EXPECT_EQ(p.size(), (Size{0, 60}));
}

}  // namespace
