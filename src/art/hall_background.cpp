// The hall's backdrop: a striped wall over a skirting band, then a checkered tile floor.
#include "art/art.h"
#include "art/canvas.h"
#include "ui/client_area.h"

namespace art {
namespace {

constexpr Rgb kStripeLight{220, 220, 164};
constexpr Rgb kStripeDark{185, 185, 138};
constexpr Rgb kSkirting{150, 131, 112};
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kFloorBlue{112, 131, 150};
constexpr Rgb kFloorBlueCorner{74, 112, 150};
constexpr Rgb kFloorGrey{160, 160, 160};
constexpr Rgb kFloorGreyCorner{140, 140, 140};

constexpr int kWallEnd = 224;  // last row of the striped wall
constexpr int kFloorTop = 237;
constexpr int kStripe = 16;
constexpr int kFloorTileW = 32, kFloorTileH = 16;

}  // namespace

ui::Picture hallBackground() {
    ui::Picture p(ui::kClientWidth, ui::kClientHeight, ui::Picture::Kind::Opaque, "hall");
    Canvas c(p);
    for (int x = 0; x < p.width(); x += kStripe)
        c.fill(x, 0, x + kStripe - 1, kWallEnd, (x / kStripe) % 2 == 0 ? kStripeLight : kStripeDark);
    c.fill(0, kWallEnd + 1, p.width() - 1, kWallEnd + 2, kBlack);
    c.fill(0, kWallEnd + 3, p.width() - 1, kFloorTop - 3, kSkirting);
    c.fill(0, kFloorTop - 2, p.width() - 1, kFloorTop - 1, kBlack);
    // The floor, a tile's row at a time: blue and grey alternate, each tile with a darker
    // pixel in its four corners.
    for (int y = kFloorTop; y < p.height(); ++y) {
        const int ty = (y - kFloorTop) / kFloorTileH, v = (y - kFloorTop) % kFloorTileH;
        const bool cornerRow = v == 0 || v == kFloorTileH - 1;
        for (int x = 0; x < p.width(); x += kFloorTileW) {
            const bool blue = (x / kFloorTileW + ty) % 2 == 0;
            c.hline(x, x + kFloorTileW - 1, y, blue ? kFloorBlue : kFloorGrey);
            if (cornerRow) {
                const Rgb corner = blue ? kFloorBlueCorner : kFloorGreyCorner;
                c.dot(x, y, corner);
                c.dot(x + kFloorTileW - 1, y, corner);
            }
        }
    }
    // The wall's rows are all alike, and the floor's repeat every two tiles' height.
    p.shareEqualRows();
    return p;
}

}  // namespace art
