// A picture painted the first time it is asked for, then kept: start-up does not wait for
// (nor hold the memory of) a picture the first frame does not show.
#pragma once

#include <optional>

#include "ui/picture.h"

namespace ui {

class PaintedPicture {
public:
    using Painter = Picture (*)();
    explicit PaintedPicture(Painter paint) : paint_(paint) {}

    const Picture& get() const {
        if (!picture_) picture_ = paint_();
        return *picture_;
    }
    bool painted() const { return picture_.has_value(); }

private:
    Painter paint_;
    mutable std::optional<Picture> picture_;
};

}  // namespace ui
