// The title card shown when the figure faces the title board.
#include "art/art.h"
#include "art/bitmap_font.h"
#include "art/canvas.h"
#include "art/display_capitals.h"
#include "art/shape.h"
#include "ui/panel_colours.h"

namespace art {
namespace {

using ui::kPanelNavy;
using ui::kPanelYellow;
constexpr Rgb kOlive{128, 128, 0};
constexpr Rgb kOrange{255, 128, 0};
constexpr Rgb kWhite{255, 255, 255};

constexpr std::string_view kProduct = "KELDORA";
constexpr std::string_view kCredit = "Made by the KELDORA team";

// The pad fills a 30 by 23 box: a rounded body with two grips, a cross key on the left, two
// buttons on the right and its lead rising from the top.
void drawGamePad(Canvas& c, int x, int y) {
    c.fill(x + 14, y, x + 15, y + 3, kWhite);                   // lead
    c.fill(x + 3, y + 4, x + 26, y + 15, kWhite);               // body
    c.fill(x, y + 7, x + 29, y + 14, kWhite);
    Shape grips(c.width(), c.height());
    grips.ellipse(x + 6, y + 15.5, 6, 6.5).ellipse(x + 23, y + 15.5, 6, 6.5);
    flat(c, grips, kWhite);
    Shape notch(c.width(), c.height());
    notch.ellipse(x + 14.5, y + 18, 4, 3).rect(x + 11, y + 19, x + 18, y + 22);
    flat(c, notch, kPanelNavy);
    c.fill(x + 4, y + 9, x + 10, y + 10, kPanelNavy);                // cross key
    c.fill(x + 6, y + 7, x + 8, y + 12, kPanelNavy);
    Shape buttons(c.width(), c.height());
    buttons.ellipse(x + 19, y + 11, 1.6, 1.6).ellipse(x + 24, y + 8, 1.6, 1.6);
    flat(c, buttons, kPanelNavy);
}

}  // namespace

ui::Picture titleCard() {
    ui::Picture p(366, 223, ui::Picture::Kind::Opaque, "title");
    Canvas c(p);
    c.fill(0, 0, p.width() - 1, p.height() - 1, kPanelNavy);

    // Name: 10 by 11 cells of 4 by 3 pixels, 10 pixels apart: x 15 to 354, rows 23 to 55.
    drawCapitals(c, 15, 23, kProduct, 4, 3, 10, kPanelYellow);

    // Credit line at twice the font size: capitals from row 136, descenders down to 153.
    const TextStyle credit{kOrange, 2, 2, false};
    const int left = 55, right = 306;
    drawText(c, left + (right - left + 1 - textWidth(kCredit, credit)) / 2, 136, kCredit, credit);

    c.hline(0, p.width() - 1, 168, kPanelYellow);
    c.hline(0, p.width() - 1, 169, kOlive);

    drawGamePad(c, 4, 175);
    return p;
}

}  // namespace art
