#include "art/first_start_screen.h"

#include <algorithm>
#include <string>

#include "art/art.h"
#include "art/bitmap_font.h"
#include "art/canvas.h"
#include "ui/panel_colours.h"

namespace art {
namespace {

using ui::kPanelYellow;
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kOlive{128, 128, 0};
using ui::kPanelNavy;

constexpr std::string_view kHeading = "MAKING YOUR HALL";

// Centred on `centre`, at scale 2 where it fits in `room` pixels, else at scale 1.
void centredText(Canvas& c, int centre, int y, std::string_view text, Rgb colour, int room, bool bold) {
    TextStyle style{colour, 2, 2, bold};
    if (textWidth(text, style) > room) style.scaleX = style.scaleY = 1;
    drawText(c, centre - textWidth(text, style) / 2, y, text, style);
}

}  // namespace

ui::Picture firstStartScreen(std::string_view doing, std::size_t done, std::size_t found) {
    ui::Picture screen = hallBackground();
    screen.setName("first start");
    Canvas c(screen);
    const ui::Picture panel = panelFrame();
    const int x = (c.width() - panel.width()) / 2;
    const int y = (c.height() - panel.height()) / 2;
    c.blit(panel, x, y);
    const int centre = x + panel.width() / 2;
    const int room = panel.width() - 40;
    centredText(c, centre, y + 30, kHeading, kPanelYellow, room, true);
    c.hline(x + 30, x + panel.width() - 31, y + 62, kOlive);
    centredText(c, centre, y + 84, doing, kWhite, room, false);
    const std::string count = found > 0 ? std::to_string(done) + " of " + std::to_string(found) + " sets"
                                        : std::to_string(done) + " so far";
    centredText(c, centre, y + 120, count, kPanelYellow, room, false);

    // The bar: a sunken track, filled as far as the sets are done.
    const int x0 = x + 40, x1 = x + panel.width() - 41, y0 = y + 160, y1 = y + 178;
    c.panel(x0, y0, x1, y1, Shades{{0, 0, 64}, kPanelNavy, {96, 96, 255}});
    if (found > 0) {
        const int inner = x1 - x0 - 3;
        const int filled = int(std::size_t(inner) * std::min(done, found) / found);
        if (filled > 0) c.fill(x0 + 2, y0 + 2, x0 + 1 + filled, y1 - 2, kPanelYellow);
    }
    return screen;
}

}  // namespace art
