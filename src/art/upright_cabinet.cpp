#include "art/upright_cabinet.h"

#include "art/bitmap_font.h"
#include "art/details.h"
#include "art/materials.h"
#include "art/shape.h"

namespace art {
namespace {

constexpr Shades kControlPanel{{88, 88, 100}, {44, 44, 52}, {20, 20, 26}};
constexpr Shades kKick{{60, 60, 66}, {32, 32, 36}, {16, 16, 18}};

// Rows of the tall picture.
constexpr int kScreenTop = 38, kScreenBottom = 66;  // the glass
constexpr int kPanelTop = 71, kPanelFront = 79, kPanelBottom = 82;
constexpr int kBottom = 127;

void marquee(Canvas& c, const CabinetLook& k) {
    const int y0 = k.top + 4, y1 = k.top + 15;
    c.fill(10, y0, 53, y1, kOutline);
    c.panel(11, y0 + 1, 52, y1 - 1, k.sign);
    if (k.marquee == CabinetLook::Marquee::Banded) {
        c.hline(11, 52, y0 + 1, kWhite);
        c.hline(11, 52, y1 - 1, kWhite);
    }
    const TextStyle ink{k.ink, 1, 1, false};
    drawText(c, 32 - textWidth(k.title, ink) / 2, y0 + 3, k.title, ink);
}

// A glimpse of the game on the screen, in the glass's rows 40 to 62.
void gameScene(Canvas& c, CabinetLook::Game game) {
    const Rgb green{120, 232, 168}, dimGreen{72, 160, 112}, yellow{240, 240, 120}, red{240, 72, 64};
    const Rgb white{232, 240, 255}, blue{96, 160, 255};
    switch (game) {
        case CabinetLook::Game::Shooter:  // a row of invaders over the player's ship
            for (int i = 0; i < 4; ++i) {
                const int x = 19 + i * 7, y = 44 + (i % 2);
                c.fill(x, y, x + 3, y + 1, green);
                c.dot(x, y + 2, green);
                c.dot(x + 3, y + 2, green);
            }
            c.vline(33, 52, 54, white);
            c.fill(30, 59, 35, 60, yellow);
            c.fill(32, 57, 33, 58, yellow);
            c.hline(16, 47, 62, dimGreen);
            break;
        case CabinetLook::Game::Fighter:  // two fighters squaring up under their energy bars
            c.fill(16, 41, 29, 42, yellow);
            c.fill(34, 41, 47, 42, yellow);
            c.fill(40, 41, 47, 42, red);
            for (auto [x, col] : {std::pair{21, white}, std::pair{38, red}}) {
                c.fill(x + 1, 48, x + 3, 50, Rgb{248, 200, 152});
                c.fill(x, 51, x + 4, 56, col);
                c.fill(x, 57, x + 1, 60, blue);
                c.fill(x + 3, 57, x + 4, 60, blue);
            }
            c.fill(26, 52, 27, 53, Rgb{248, 200, 152});  // a punch
            c.hline(15, 48, 61, Rgb{120, 96, 72});
            break;
        case CabinetLook::Game::Puzzle:  // a well of coloured blocks and one falling
            c.vline(20, 41, 62, Rgb{96, 104, 128});
            c.vline(43, 41, 62, Rgb{96, 104, 128});
            for (int row = 0; row < 3; ++row)
                for (int col = 0; col < 7; ++col) {
                    if ((row == 0 && (col == 2 || col == 5)) || (row == 1 && col == 5)) continue;
                    const Rgb kinds[] = {red, yellow, blue, green};
                    c.fill(21 + col * 3, 60 - row * 3, 22 + col * 3, 61 - row * 3, kinds[(row + col) % 4]);
                }
            c.fill(27, 46, 32, 47, Rgb{200, 120, 255});
            c.fill(30, 48, 32, 49, Rgb{200, 120, 255});
            break;
        case CabinetLook::Game::Racer: {  // a road running to the horizon, the player's car on it
            const Rgb grass{72, 168, 72}, road{120, 120, 128}, sky{72, 112, 200};
            c.fill(14, 40, 49, 46, sky);
            for (int y = 47; y <= 62; ++y) {
                const int half = 2 + (y - 47);
                c.hline(14, 49, y, grass);
                c.hline(32 - half, 31 + half, y, road);
                if ((y / 3) % 2 == 0) c.dot(31, y, white), c.dot(32, y, white);
            }
            c.fill(28, 57, 35, 60, red);
            c.hline(29, 34, 56, red);
            c.fill(27, 59, 28, 61, Rgb{24, 24, 24});
            c.fill(35, 59, 36, 61, Rgb{24, 24, 24});
            break;
        }
    }
}

void screen(Canvas& c, const CabinetLook& k, int from) {
    c.fill(10, from, 53, kPanelTop - 1, kOutline);
    c.panel(11, from, 52, kPanelTop - 1, k.bezel);
    c.box(13, kScreenTop - 1, 50, kScreenBottom + 1, kOutline);
    const ScreenArea glass = uprightScreen();
    glassPane(c, glass.x0, glass.y0 + 64, glass.x1, glass.y1 + 64, kGlass);
    gameScene(c, k.game);
}

void controlPanel(Canvas& c) {
    // The panel juts out from the body: its top seen from above, then its front edge.
    c.fill(4, kPanelTop, 59, kPanelBottom + 1, kOutline);
    c.panel(5, kPanelTop + 1, 58, kPanelFront - 1, kControlPanel);
    c.fill(5, kPanelFront, 58, kPanelBottom, kControlPanel.dark);
    c.hline(5, 58, kPanelFront, kOutline);
    joystick(c, 19.5, kPanelFront - 2, kLampRed);
    lamp(c, 35, kPanelFront - 3.5, 2.2, kLampYellow);
    lamp(c, 43, kPanelFront - 4.5, 2.2, kLampBlue);
}

void lowerBody(Canvas& c, const CabinetLook& k) {
    c.panel(10, kPanelBottom + 2, 53, kBottom - 8, k.body);
    grille(c, 17, 87, 46, 93, 3, Shades{k.body.light, k.body.dark, kOutline});
    // Coin door: a steel plate with two slots and their lit reject buttons.
    outlinedPanel(c, 21, 99, 42, 117, kSteel);
    for (int x : {24, 33}) {
        c.fill(x, 103, x + 5, 110, kSteel.dark);
        c.vline(x + 2, 104, 107, kOutline);
        c.fill(x + 1, 112, x + 4, 114, kLampRed.base);
        c.hline(x + 1, x + 3, 112, kLampRed.light);
    }
    c.fill(10, kBottom - 7, 53, kBottom - 1, kKick.base);
    c.hline(10, 53, kBottom - 7, kKick.light);
}

// The side panels frame the front from the cabinet's top to the floor.
void sides(Canvas& c, const CabinetLook& k) {
    Shape left(c.width(), c.height()), right(c.width(), c.height());
    left.rect(7, k.top + 1, 9, kBottom - 1);
    right.rect(54, k.top + 1, 56, kBottom - 1);
    paint(c, left, Shades{k.body.light, k.body.base, k.body.dark});
    paint(c, right, Shades{k.body.base, k.body.dark, mix(k.body.dark, kOutline, 1, 2)});
    c.vline(6, k.top, kBottom, kOutline);
    c.vline(57, k.top, kBottom, kOutline);
    c.vline(10, k.top + 4, kBottom, kOutline);
    c.vline(53, k.top + 4, kBottom, kOutline);
    // The top, seen from above.
    c.hline(6, 57, k.top, kOutline);
    c.fill(7, k.top + 1, 56, k.top + 3, k.body.light);
    c.hline(7, 56, k.top + 3, k.body.base);
    c.hline(6, 57, kBottom, kOutline);
}

}  // namespace

const CabinetLook& blueCabinet() {
    static const CabinetLook k{{{104, 148, 240}, {48, 92, 208}, {24, 48, 136}}, 18, CabinetLook::Marquee::Plain,
                               {{136, 184, 255}, {64, 128, 240}, {32, 72, 176}}, Rgb{255, 255, 255}, "BLAST",
                               {{72, 72, 84}, {40, 40, 48}, {20, 20, 24}}, CabinetLook::Game::Shooter};
    return k;
}

const CabinetLook& whiteCabinet() {
    static const CabinetLook k{{{255, 255, 255}, {224, 224, 232}, {160, 160, 176}}, 25, CabinetLook::Marquee::None,
                               {}, Rgb{}, "", {{255, 255, 255}, {232, 232, 240}, {176, 176, 192}},
                               CabinetLook::Game::Racer};
    return k;
}

const CabinetLook& redCabinet() {
    static const CabinetLook k{{{196, 56, 56}, {148, 20, 28}, {92, 8, 16}}, 18, CabinetLook::Marquee::Banded,
                               {{255, 96, 96}, {224, 24, 32}, {144, 8, 16}}, Rgb{255, 255, 255}, "FIGHT",
                               {{72, 72, 84}, {40, 40, 48}, {20, 20, 24}}, CabinetLook::Game::Fighter};
    return k;
}

const CabinetLook& greyCabinet() {
    static const CabinetLook k{{{200, 200, 208}, {144, 144, 154}, {92, 92, 102}}, 19, CabinetLook::Marquee::Plain,
                               {{255, 255, 255}, {240, 240, 244}, {192, 192, 204}}, Rgb{88, 176, 240}, "PUZZLE",
                               {{72, 72, 84}, {40, 40, 48}, {20, 20, 24}}, CabinetLook::Game::Puzzle};
    return k;
}

ScreenArea uprightScreen() {
    // The glass, in the base's tile: the cabinet's rows 64 to 127.
    return {14, kScreenTop - 64, 49, kScreenBottom - 64};
}

ui::Picture uprightCabinet(const CabinetLook& k) {
    ui::Picture p(64, 128, ui::Picture::Kind::Masked);
    Canvas c(p);
    sides(c, k);
    if (k.marquee == CabinetLook::Marquee::None) {
        screen(c, k, k.top + 4);
    } else {
        marquee(c, k);
        screen(c, k, k.top + 16);
    }
    lowerBody(c, k);
    controlPanel(c);
    return p;
}

}  // namespace art
