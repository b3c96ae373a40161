// The information panel's frame: a navy field inside a raised yellow bevel.
#include <algorithm>
#include <array>

#include "art/art.h"
#include "art/canvas.h"
#include "ui/panel_colours.h"

namespace art {

ui::Picture panelFrame(int width, int height) {
    // Outermost ring first: the lit top and left edges fade from pale to full yellow, the
    // shaded bottom and right edges from olive to the darkest olive at the rim.
    constexpr std::array<Rgb, 4> kLit{Rgb{255, 255, 213}, Rgb{255, 255, 160}, Rgb{255, 255, 96}, Rgb{240, 240, 0}};
    constexpr std::array<Rgb, 4> kShaded{Rgb{96, 96, 0}, Rgb{128, 128, 0}, Rgb{160, 160, 0}, Rgb{192, 192, 0}};
    constexpr int kRim = 4;

    ui::Picture p(width, height, ui::Picture::Kind::Opaque, "panel");
    Canvas c(p);
    const int w = p.width(), h = p.height();
    c.fill(kRim, kRim, w - 1 - kRim, h - 1 - kRim, ui::kPanelNavy);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int toLit = std::min(x, y), toShaded = std::min(w - 1 - x, h - 1 - y);
            const int ring = std::min(toLit, toShaded);
            if (ring >= kRim) continue;
            c.dot(x, y, toLit <= toShaded ? kLit[std::size_t(ring)] : kShaded[std::size_t(ring)]);
        }
    return p;
}

ui::Picture panelFrame() { return panelFrame(374, 231); }

}  // namespace art
