// Holding button 2 in full screen: the note after a second, the end after three, and every
// way of letting go.
#include "app/hold_to_leave.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/fixed_font.h"
#include "ui/client_area.h"
#include "ui/compositor.h"

namespace {

// A stretch of walk ticks, all alike.
struct Ticks {
    int count;
    std::int32_t buttons;
    bool panelFolded = true;
    bool fullScreen = true;  // the window's state during the stretch
};

struct HoldCase {
    const char* name;
    std::vector<Ticks> ticks;
    bool noteShown;
    bool leaving;
};

// The first tick that finds button 2 held starts the count: the 26th is a second later, the
// 76th three seconds later.
TEST(HoldToLeave, ButtonTwoHeldInFullScreenShowsTheNoteAfterASecondAndLeavesAfterThree) {
    for (const HoldCase& c : std::vector<HoldCase>{
             {"not yet a second", {{25, 2}}, false, false},
             {"a second", {{26, 2}}, true, false},
             {"not yet three seconds", {{75, 2}}, true, false},
             {"three seconds", {{76, 2}}, true, true},
             {"with button 1 held too", {{76, 3}}, true, true},
             {"button 1 alone", {{200, 1}}, false, false},
             {"let go: the note goes", {{60, 2}, {1, 0}}, false, false},
             {"let go, held again: counted from the start", {{60, 2}, {1, 0}, {75, 2}}, true, false},
             {"held again long enough", {{60, 2}, {1, 0}, {76, 2}}, true, true},
             {"in a window nothing happens", {{200, 2, true, false}}, false, false},
             {"back to a window: the note goes", {{60, 2}, {1, 2, true, false}}, false, false},
             {"back to full screen: counted from the start", {{60, 2}, {1, 2, true, false}, {75, 2}}, true, false},
             {"the panel opened: the note goes", {{60, 2}, {1, 2, false}}, false, false},
             {"the panel folded again: counted from the start", {{60, 2}, {1, 2, false}, {75, 2}}, true, false},
         }) {
        SCOPED_TRACE(c.name);
        HallScene form;
        HoldToLeave hold(form);
        bool fullScreen = false;
        for (const Ticks& t : c.ticks) {
            if (t.fullScreen != fullScreen) hold.setFullScreen(fullScreen = t.fullScreen);
            for (int i = 0; i < t.count; ++i) hold.timePassed(t.buttons, t.panelFolded, HallScene::kWalkTickMs);
        }
        EXPECT_EQ(hold.noteShown(), c.noteShown);
        EXPECT_EQ(hold.leaving(), c.leaving);
    }
}

// The note is drawn over the figure in the middle of the hall, yellow-framed navy, and when it
// goes the hall is repainted as it was.
TEST(HoldToLeave, TheNoteIsDrawnOverTheHallAndTheHallComesBackWhenItGoes) {
    HallScene form;
    HoldToLeave hold(form);
    FixedFont font;
    ui::FrameUpdater updater;
    ui::Frame frame(ui::kClientWidth, ui::kClientHeight);
    updater.update(form.hallBox, font, frame);
    const std::vector<std::uint32_t> before = frame.pixels;
    const ui::Rgb centre{0, 0, 128}, edge{255, 255, 0};
    ASSERT_NE(frame.rgb(400, 330), centre);

    hold.setFullScreen(true);
    for (int i = 0; i < 26; ++i) hold.timePassed(2, true, HallScene::kWalkTickMs);
    ASSERT_TRUE(hold.noteShown());
    EXPECT_FALSE(updater.update(form.hallBox, font, frame).empty());
    EXPECT_EQ(frame.rgb(400, 330), centre) << "the note lies over the hall, below its text";
    EXPECT_EQ(frame.rgb(140, 300), edge) << "its frame's left edge";
    EXPECT_EQ(frame.pixels[std::size_t(300) * frame.width + 139], before[std::size_t(300) * frame.width + 139])
        << "just outside it, the hall";

    hold.timePassed(0, true, HallScene::kWalkTickMs);
    EXPECT_FALSE(updater.update(form.hallBox, font, frame).empty());
    EXPECT_EQ(frame.pixels, before);
}

}  // namespace
