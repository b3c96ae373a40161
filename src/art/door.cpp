// The door: pillars of the skirting's brown, a wooden double door with inset panels and brass
// knobs on a steel threshold, and a navy sign above with the label in yellow.
#include "art/door.h"

#include "art/bitmap_font.h"
#include "art/details.h"
#include "art/materials.h"
#include "text/utf8.h"

namespace art {
namespace {

constexpr Shades kWood{{196, 132, 72}, {150, 92, 44}, {96, 56, 24}};
constexpr Shades kDarkWood{{132, 84, 44}, {104, 64, 32}, {64, 36, 16}};
constexpr Shades kPillar{{184, 164, 144}, {150, 131, 112}, {104, 88, 72}};
constexpr Shades kSignPlate{{64, 48, 112}, {32, 24, 80}, {16, 12, 40}};
constexpr Rgb kLettering{255, 255, 0};

// The sign's inside, where the lettering goes.
constexpr int kSignLeft = 3, kSignRight = 60, kSignTextTop = 3;
constexpr int kSignWidth = kSignRight - kSignLeft + 1;

const TextStyle kBold{kLettering, 1, 1, true};
const TextStyle kPlain{kLettering, 1, 1, false};

// The label in the pixel font's characters.
std::string inSignCharacters(std::string_view label) {
    std::string out;
    while (!label.empty()) {
        const utf8::Character ch = utf8::decode(label);
        const bool dash = ch.codePoint >= U'\u2010' && ch.codePoint <= U'\u2015';
        if (dash || ch.codePoint == U'\u2212') out += '-';
        else out.append(label.substr(0, ch.length));
        label.remove_prefix(ch.length);
    }
    return out;
}

// The style the sign is lettered in: bold when it fits, else plain.
const TextStyle& signStyle(std::string_view sign) { return textWidth(sign, kBold) <= kSignWidth ? kBold : kPlain; }

// A leaf of the double door with two inset panels.
void leaf(Canvas& c, int x0, int x1, int y0, int y1) {
    c.box(x0, y0, x1, y1, kOutline);
    c.panel(x0 + 1, y0 + 1, x1 - 1, y1 - 1, kWood);
    const int middle = (y0 + y1) / 2;
    for (auto [top, bottom] : {std::pair{y0 + 4, middle - 3}, std::pair{middle + 3, y1 - 4}}) {
        c.box(x0 + 4, top, x1 - 4, bottom, kDarkWood.dark);
        c.panel(x0 + 5, top + 1, x1 - 5, bottom - 1, kDarkWood);
    }
}

}  // namespace

std::string doorSign(std::string_view label) {
    std::string sign = inSignCharacters(label);
    if (textWidth(sign, kPlain) <= kSignWidth) return sign;
    // Whole characters from the start, as many as fit before the "..".
    std::string cut;
    for (std::string_view rest = sign; !rest.empty();) {
        const std::size_t n = utf8::shownLength(rest);
        const std::string longer = cut + std::string(rest.substr(0, n));
        if (textWidth(longer + "..", kPlain) > kSignWidth) break;
        cut = longer;
        rest.remove_prefix(n);
    }
    return cut + "..";
}

ui::Picture door(std::string_view label) {
    const std::string sign = doorSign(label);
    ui::Picture p(64, 64, ui::Picture::Kind::Opaque, "door/" + sign);
    Canvas c(p);
    // Pillars either side and the wall above the door, in the skirting's brown.
    c.panel(0, 0, 63, 63, kPillar);
    // The sign.
    outlinedPanel(c, kSignLeft - 2, 0, kSignRight + 2, 13, kSignPlate);
    const TextStyle& style = signStyle(sign);
    drawText(c, 32 - textWidth(sign, style) / 2, kSignTextTop, sign, style);
    // The frame, the two leaves and the threshold.
    c.box(6, 15, 57, 63, kOutline);
    c.panel(7, 16, 56, 62, kDarkWood);
    leaf(c, 10, 31, 19, 60);
    leaf(c, 32, 53, 19, 60);
    lamp(c, 28, 41, 1.6, kBrass);
    lamp(c, 35, 41, 1.6, kBrass);
    c.fill(7, 61, 56, 63, kSteel.base);
    c.hline(7, 56, 61, kSteel.light);
    c.hline(6, 57, 63, kOutline);
    return p;
}

}  // namespace art
