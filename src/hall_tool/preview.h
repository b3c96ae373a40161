// The hall as the player first sees it: the very frame keldora shows first, built by the same
// start-up sequence and compositor, with no window.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/compositor.h"
#include "ui/picture.h"
#include "ui/text.h"

namespace hall_tool {

// Runs keldora's start-up sequence on the hall folder and composes its first frame into
// `frame` (800 × 600). Returns why the program would not start there, or "".
std::string firstFrame(const std::string& folder, ui::TextRasterizer& text, ui::Frame& frame);

// Why the preview of the hall in `folder` may not be written to `output`, or "": the hall's own
// files (map, game list, doors, emulator), under any name, are never replaced by a picture, nor made
// by one where they are missing.
std::string outputProblem(const std::string& folder, const std::string& output);

// The PNG writer the platform gives (libpng), all or nothing; each returns why the file could
// not be written, or "". Both write a width × height picture row by row: `rgbRows` has
// `row(y, rgb)` fill row y's 3 × width bytes (red, green, blue a pixel); `indexedRows` has
// `row(y, indices)` fill row y's width bytes, each an index into `palette` (at most 256 colours).
struct PngWriter {
    using Row = std::function<void(int y, std::uint8_t* bytes)>;
    std::function<std::string(const std::string& path, int width, int height, const Row& row)> rgbRows;
    std::function<std::string(const std::string& path, int width, int height, const std::vector<ui::Rgb>& palette,
                              const Row& row)>
        indexedRows;
};

// Writes the frame as PNG, each pixel made a `scale` × `scale` square. Returns an error or "".
std::string writeFramePng(const ui::Frame& frame, int scale, const std::string& path, const PngWriter& write);

}  // namespace hall_tool
