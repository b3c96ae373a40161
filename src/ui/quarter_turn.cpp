#include "ui/quarter_turn.h"

#include <algorithm>

namespace ui {

std::optional<QuarterTurns> QuarterTurns::fromDegrees(int degrees) {
    if (degrees != 0 && degrees != 90 && degrees != 180 && degrees != 270) return std::nullopt;
    return QuarterTurns(degrees / 90);
}

Point QuarterTurns::turn(Point p, int w, int h) const {
    switch (turns_) {
        case 1: return {h - 1 - p.y, p.x};
        case 2: return {w - 1 - p.x, h - 1 - p.y};
        case 3: return {p.y, w - 1 - p.x};
        default: return p;
    }
}

Point QuarterTurns::turnBack(Point p, int w, int h) const {
    // The turned picture is turnedWidth × turnedHeight; turning it the rest of the way round
    // brings it back.
    const QuarterTurns back((4 - turns_) % 4);
    return back.turn(p, turnedWidth(w, h), turnedHeight(w, h));
}

Rect QuarterTurns::turn(const Rect& r, int w, int h) const {
    if (r.empty()) return {};
    const Point a = turn(Point{r.x0, r.y0}, w, h);
    const Point b = turn(Point{r.x1 - 1, r.y1 - 1}, w, h);
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x) + 1, std::max(a.y, b.y) + 1};
}

Point QuarterTurns::stepBack(Point step) const {
    // A step is a vector: turning it back is the same turn as a pixel's, without the offsets.
    switch (turns_) {
        case 1: return {step.y, -step.x};
        case 2: return {-step.x, -step.y};
        case 3: return {-step.y, step.x};
        default: return step;
    }
}

Rect copyTurned(const Frame& frame, const Rect& r, QuarterTurns turns, Frame& turned) {
    const Rect area = r.intersect(Rect{0, 0, frame.width, frame.height});
    if (area.empty()) return {};
    for (int y = area.y0; y < area.y1; ++y) {
        const std::uint32_t* row = &frame.pixels[std::size_t(y) * std::size_t(frame.width)];
        for (int x = area.x0; x < area.x1; ++x) {
            const Point to = turns.turn(Point{x, y}, frame.width, frame.height);
            turned.pixels[std::size_t(to.y) * std::size_t(turned.width) + std::size_t(to.x)] = row[x];
        }
    }
    return turns.turn(area, frame.width, frame.height);
}

}  // namespace ui
