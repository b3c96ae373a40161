#include "art/table_cabinet.h"

#include "art/details.h"
#include "art/materials.h"
#include "art/shape.h"

namespace art {
namespace {

constexpr int kHalf = 32;
constexpr int kFront = 57;  // first row of the table top's front edge
constexpr ScreenArea kTableGlass{22, 13, 41, 44};  // the screen's glass in the whole table

struct TableLook {
    Shades top;
    Shades rim;
};

TableLook lookOf(TableColour t) {
    if (t == TableColour::Black)
        return {{{64, 64, 76}, {28, 28, 34}, {12, 12, 16}}, {{112, 112, 124}, {72, 72, 82}, {40, 40, 46}}};
    return {{{255, 255, 255}, {234, 234, 240}, {188, 188, 200}}, {{255, 255, 255}, {204, 204, 214}, {150, 150, 164}}};
}

// A button plate at one end of the table: a stick and two buttons for the player seated there.
void buttonPlate(Canvas& c, int x0) {
    outlinedPanel(c, x0, 17, x0 + 10, 40, kSteel);
    lamp(c, x0 + 5, 23.5, 2.8, kLampRed);
    c.dot(x0 + 5, 27, kOutline);
    lamp(c, x0 + 5, 31.5, 1.8, kLampYellow);
    lamp(c, x0 + 5, 36, 1.8, kLampGreen);
}

// One whole table, one cell high: the far edge at row 0, the near edge's thickness at the
// bottom, a screen in the middle and a button plate at each end.
ui::Picture table(TableColour t) {
    const TableLook k = lookOf(t);
    ui::Picture p(64, 64, ui::Picture::Kind::Masked);
    Canvas c(p);
    c.box(2, 0, 61, 63, kOutline);
    c.panel(3, 1, 60, kFront - 1, k.rim);
    c.panel(6, 4, 57, kFront - 4, k.top);
    c.fill(3, kFront, 60, 62, k.rim.dark);
    c.hline(3, 60, kFront, k.rim.base);
    c.hline(3, 60, 62, mix(k.rim.dark, kOutline, 1, 2));
    // The screen under its glass.
    c.box(21, 12, 42, 45, kOutline);
    glassPane(c, kTableGlass.x0, kTableGlass.y0, kTableGlass.x1, kTableGlass.y1, kGlass);
    buttonPlate(c, 8);
    buttonPlate(c, 45);
    return p;
}

}  // namespace

ScreenArea tableScreen() {
    // The table's far half lies in the lower half of the cell above the piece that ends it.
    return {kTableGlass.x0, kTableGlass.y0 - kHalf, kTableGlass.x1, kTableGlass.y1 - kHalf};
}

ui::Picture tableTopPiece(TableColour first) {
    ui::Picture p(64, 64, ui::Picture::Kind::Masked);
    Canvas c(p);
    c.blit(cut(table(first), 0, kHalf, {}), 0, kHalf);
    return p;
}

ui::Picture tableJoint(TableColour upper, TableColour lower) {
    ui::Picture p(64, 64, ui::Picture::Kind::Masked);
    Canvas c(p);
    c.blit(cut(table(upper), kHalf, kHalf, {}), 0, 0);
    c.blit(cut(table(lower), 0, kHalf, {}), 0, kHalf);
    return p;
}

ui::Picture tableBottomPiece(TableColour last) {
    constexpr Shades kWood{{176, 112, 64}, {132, 78, 40}, {84, 46, 22}};
    ui::Picture p(64, 64, ui::Picture::Kind::Masked);
    Canvas c(p);
    c.blit(cut(table(last), kHalf, kHalf, {}), 0, 0);
    // The cabinet under the column, seen from the front, on its pedestal.
    c.box(6, kHalf, 57, 54, kOutline);
    c.panel(7, kHalf, 56, 53, kWood);
    for (int x = 15; x < 56; x += 10) c.vline(x, kHalf + 3, 50, kWood.dark);
    c.fill(7, kHalf, 56, kHalf + 1, mix(kWood.dark, kOutline, 1, 2));  // shadow under the top
    c.box(10, 54, 53, 60, kOutline);
    c.panel(11, 55, 52, 59, kSteel);
    return p;
}

}  // namespace art
