#include "ui/frame_placement.h"

#include <algorithm>
#include <cstring>

namespace ui {

FramePlacement FramePlacement::fit(int frameW, int frameH, int screenW, int screenH) {
    FramePlacement p;
    p.scale = std::max(1, std::min(screenW / frameW, screenH / frameH));
    p.x = (screenW - frameW * p.scale) / 2;
    p.y = (screenH - frameH * p.scale) / 2;
    return p;
}

Rect FramePlacement::toScreen(const Rect& r) const {
    return Rect{x + r.x0 * scale, y + r.y0 * scale, x + r.x1 * scale, y + r.y1 * scale};
}

std::optional<Point> FramePlacement::toFrame(int sx, int sy, int frameW, int frameH) const {
    const int dx = sx - x, dy = sy - y;
    if (dx < 0 || dy < 0) return std::nullopt;
    const Point p{dx / scale, dy / scale};
    if (p.x >= frameW || p.y >= frameH) return std::nullopt;
    return p;
}

namespace {

// Writes `count` screen pixels of one row magnified `s` times, from frame pixel `fx` on, the
// first block already `skip` pixels in (cut off at the left).
void magnifyRow(const std::uint32_t* src, int fx, int skip, int s, std::uint32_t* dst, int count) {
    if (skip > 0) {  // the rest of a block cut off at the left
        const int n = std::min(s - skip, count);
        std::fill_n(dst, n, src[fx++]);
        dst += n;
        count -= n;
    }
    if (s == 2) {  // the usual case, a loop the compiler turns into vector stores
        const int blocks = count / 2;
        for (int i = 0; i < blocks; ++i) dst[2 * i] = dst[2 * i + 1] = src[fx + i];
        fx += blocks;
        dst += 2 * blocks;
        count -= 2 * blocks;
    }
    for (; count >= s; count -= s, dst += s) std::fill_n(dst, s, src[fx++]);
    if (count > 0) std::fill_n(dst, count, src[fx]);  // a block cut off at the right
}

}  // namespace

Rect copyPlaced(const Frame& frame, const Rect& r, const FramePlacement& placement, std::uint8_t* screen, int pitch,
                int screenW, int screenH) {
    const Rect area = r.intersect(Rect{0, 0, frame.width, frame.height});
    const Rect out = placement.toScreen(area).intersect(Rect{0, 0, screenW, screenH});
    if (area.empty() || out.empty()) return Rect{};
    const int s = placement.scale;
    const std::size_t rowBytes = std::size_t(out.width()) * 4;
    for (int sy = out.y0; sy < out.y1; ++sy) {
        auto* dst = reinterpret_cast<std::uint32_t*>(screen + std::size_t(sy) * pitch) + out.x0;
        const int fy = (sy - placement.y) / s;
        // Rows after the first of a block repeat the row above.
        if (sy > out.y0 && (sy - placement.y) % s != 0) {
            std::memcpy(dst, screen + std::size_t(sy - 1) * pitch + std::size_t(out.x0) * 4, rowBytes);
            continue;
        }
        const std::uint32_t* src = frame.pixels.data() + std::size_t(fy) * frame.width;
        if (s == 1) {
            std::memcpy(dst, src + (out.x0 - placement.x), rowBytes);
            continue;
        }
        magnifyRow(src, (out.x0 - placement.x) / s, (out.x0 - placement.x) % s, s, dst, out.width());
    }
    return out;
}

}  // namespace ui
