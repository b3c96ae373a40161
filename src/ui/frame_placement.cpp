#include "ui/frame_placement.h"

#include <algorithm>
#include <cstring>
#include <numeric>

#include "ui/sharp_copy.h"

namespace ui {

namespace {

// a / b rounded down and up, for b > 0 and a of either sign.
int floorDiv(long long a, long long b) { return int(a >= 0 ? a / b : -((-a + b - 1) / b)); }
int ceilDiv(long long a, long long b) { return -floorDiv(-a, b); }

}  // namespace

FramePlacement FramePlacement::fit(int frameW, int frameH, int screenW, int screenH) {
    // No whole factor fits a screen smaller than the frame: the whole frame made as small as
    // it must be rather than cut off.
    if (screenW < frameW || screenH < frameH) return fill(frameW, frameH, screenW, screenH);
    FramePlacement p;
    p.scale = std::max(1, std::min(screenW / frameW, screenH / frameH));
    p.x = (screenW - frameW * p.scale) / 2;
    p.y = (screenH - frameH * p.scale) / 2;
    return p;
}

FramePlacement FramePlacement::fill(int frameW, int frameH, int screenW, int screenH) {
    // The frame's shape in lowest terms (4 : 3), taken as many times as the screen holds.
    const int shape = std::gcd(frameW, frameH);
    const int times = std::min(screenW / (frameW / shape), screenH / (frameH / shape));
    if (times < 1) return FramePlacement{1, (screenW - frameW) / 2, (screenH - frameH) / 2, 1};  // not one step of it
    const int common = std::gcd(times, shape);
    FramePlacement p;
    p.scale = times / common;
    p.divisor = shape / common;
    p.x = (screenW - times * (frameW / shape)) / 2;
    p.y = (screenH - times * (frameH / shape)) / 2;
    return p;
}

Rect FramePlacement::toScreen(const Rect& r) const {
    // Screen pixel i covers the frame's [i/s, (i+1)/s): those from ⌊x0·s⌋ to ⌈x1·s⌉ touch the area.
    return Rect{x + floorDiv(static_cast<long long>(r.x0) * scale, divisor),
                y + floorDiv(static_cast<long long>(r.y0) * scale, divisor),
                x + ceilDiv(static_cast<long long>(r.x1) * scale, divisor),
                y + ceilDiv(static_cast<long long>(r.y1) * scale, divisor)};
}

std::optional<Point> FramePlacement::toFrame(int sx, int sy, int frameW, int frameH) const {
    const int dx = sx - x, dy = sy - y;
    if (dx < 0 || dy < 0) return std::nullopt;
    // The frame pixel under the screen pixel's centre.
    const long long twice = 2LL * scale;
    const Point p{int((2LL * dx + 1) * divisor / twice), int((2LL * dy + 1) * divisor / twice)};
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
    if (!placement.wholeFactor()) return copySharp(frame, r, placement, screen, pitch, screenW, screenH);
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
