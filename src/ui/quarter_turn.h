// The picture turned for a screen that stands otherwise than the hall was drawn for: a
// cabinet's monitor on its side (a quarter turn clockwise or anticlockwise) or upside down.
// The hall is drawn as always; the frame is turned on its way to the screen, and a point of the
// screen is turned back to find the frame's pixel under it.
#pragma once

#include <optional>

#include "ui/compositor.h"
#include "ui/frame_placement.h"

namespace ui {

// Clockwise quarter turns: 0, 1 (90 degrees), 2 (180), 3 (270).
class QuarterTurns {
public:
    QuarterTurns() = default;
    // From degrees clockwise: 0, 90, 180 or 270; any other value is none.
    static std::optional<QuarterTurns> fromDegrees(int degrees);

    int degrees() const { return turns_ * 90; }
    bool none() const { return turns_ == 0; }
    // Whether width and height change places.
    bool onItsSide() const { return turns_ % 2 == 1; }
    // The turned size of a `w` × `h` picture.
    int turnedWidth(int w, int h) const { return onItsSide() ? h : w; }
    int turnedHeight(int w, int h) const { return onItsSide() ? w : h; }

    // Where the pixel (x, y) of a `w` × `h` picture lands once turned.
    Point turn(Point p, int w, int h) const;
    // The pixel of a `w` × `h` picture that lands on (x, y) of the turned one.
    Point turnBack(Point p, int w, int h) const;
    // The turned picture's pixels that the area `r` of a `w` × `h` picture lands on.
    Rect turn(const Rect& r, int w, int h) const;
    // A step on the screen (dx, dy: -1, 0 or 1) as a step in the picture: up on a stick
    // walks up the screen, whichever way the picture is turned.
    Point stepBack(Point screenStep) const;

    bool operator==(const QuarterTurns&) const = default;

private:
    explicit QuarterTurns(int turns) : turns_(turns) {}
    int turns_ = 0;
};

// Copies the area `r` of `frame` into `turned` (the frame's turned size), turned; returns the
// area of `turned` written.
Rect copyTurned(const Frame& frame, const Rect& r, QuarterTurns turns, Frame& turned);

}  // namespace ui
