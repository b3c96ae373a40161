#include "art/canvas.h"

#include <algorithm>
#include <cstdlib>

namespace art {

void Canvas::fill(int x0, int y0, int x1, int y1, Rgb c) {
    if (x0 > x1) std::swap(x0, x1);
    if (y0 > y1) std::swap(y0, y1);
    p_.fill(x0, y0, x1 + 1, y1 + 1, c);
}

void Canvas::box(int x0, int y0, int x1, int y1, Rgb c) {
    hline(x0, x1, y0, c);
    hline(x0, x1, y1, c);
    vline(x0, y0, y1, c);
    vline(x1, y0, y1, c);
}

void Canvas::panel(int x0, int y0, int x1, int y1, const Shades& s) {
    fill(x0, y0, x1, y1, s.base);
    hline(x0, x1, y1, s.dark);
    vline(x1, y0, y1, s.dark);
    hline(x0, x1 - 1, y0, s.light);
    vline(x0, y0, y1 - 1, s.light);
}

void Canvas::line(int x0, int y0, int x1, int y1, Rgb c) {
    const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        dot(x0, y0, c);
        if (x0 == x1 && y0 == y1) return;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

void Canvas::blit(const ui::Picture& src, int dx, int dy) { p_.copyDrawn(src, dx, dy); }

ui::Picture mirrored(const ui::Picture& src, std::string name) {
    ui::Picture out(src.width(), src.height(), src.kind(), std::move(name));
    for (int y = 0; y < src.height(); ++y)
        for (int x = 0; x < src.width(); ++x)
            if (!src.transparent(x, y)) out.set(src.width() - 1 - x, y, src.rgb(x, y));
    return out;
}

ui::Picture cut(const ui::Picture& src, int y, int h, std::string name) {
    ui::Picture out(src.width(), h, ui::Picture::Kind::Masked, std::move(name));
    Canvas(out).blit(src, 0, -y);
    return out;
}

Rgb mix(Rgb a, Rgb b, int num, int den) {
    auto m = [&](int u, int v) { return std::uint8_t(u + (v - u) * num / den); };
    return Rgb{m(a.r, b.r), m(a.g, b.g), m(a.b, b.b)};
}

}  // namespace art
