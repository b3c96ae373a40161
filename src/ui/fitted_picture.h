// A picture file's pixels made to fit a box: scaled by area (each new pixel shows every source
// pixel it covers, by the share it covers, so a large picture stays legible when small), the
// proportions kept, as large as the box allows.
#pragma once

#include "ui/picture.h"
#include "ui/picture_file.h"

namespace ui {

struct PictureSize {
    int width = 0;
    int height = 0;
    bool operator==(const PictureSize&) const = default;
};

// The largest size of a width × height picture's proportions inside the box (each side at
// least 1 pixel; an empty picture or box gives 0 × 0).
PictureSize fittedSize(int width, int height, PictureSize box);

// `source` scaled by area to exactly `size`: an opaque picture.
Picture scaledByArea(const RgbPixels& source, PictureSize size);

// `source` scaled to its fitted size in `box`.
Picture fitted(const RgbPixels& source, PictureSize box);

// The colour bytes of a picture (its mask left out).
RgbPixels pixelsOf(const Picture& picture);

}  // namespace ui
