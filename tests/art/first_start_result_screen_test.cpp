// The first start's result: whatever it is told, the text stays on the panel, a word too long
// for a line (a path) is broken, and the footer (where the report is, how to go on) is drawn
// however long the body.
#include "art/first_start_result_screen.h"

#include <gtest/gtest.h>

#include "art/art.h"

namespace {

constexpr ui::Rgb kNavy{0, 0, 128};
constexpr ui::Rgb kWhite{255, 255, 255};

TEST(FirstStartResultScreen, TheTextStaysOnThePanelAndTheFooterIsAlwaysThere) {
    std::vector<std::string> body{"No games in these ROM folders: /home/me/" + std::string(400, 'r') + ".",
                                  "  keldora-hall new " + std::string(300, 'x')};
    for (int i = 0; i < 60; ++i) body.push_back("line " + std::to_string(i) + " of a body far too long for the panel");
    const ui::Picture shot = art::firstStartResultScreen("NO HALL OF YOUR GAMES YET", body,
                                                         {"The whole report is in /state/first-start.log", "Press a button."});
    const ui::Picture wall = art::hallBackground();
    ASSERT_EQ(shot.width(), 800);
    ASSERT_EQ(shot.height(), 600);
    // The panel: 760 x 560 in the middle; its rim 4 pixels; the text 24 pixels from its sides.
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) {
            const bool onPanel = x >= 20 && x < 780 && y >= 20 && y < 580;
            if (!onPanel) {
                ASSERT_EQ(shot.rgb(x, y), wall.rgb(x, y)) << x << "," << y;
            }
            const bool sideMargin = (x >= 24 && x < 43) || (x >= 757 && x < 776);
            if (sideMargin && y >= 24 && y < 576) {
                ASSERT_EQ(shot.rgb(x, y), kNavy) << x << "," << y;
            }
        }
    // The footer's last line, at the panel's foot.
    int white = 0;
    for (int y = 546; y < 556; ++y)
        for (int x = 44; x < 756; ++x) white += shot.rgb(x, y) == kWhite;
    EXPECT_GT(white, 0);
}

}  // namespace
