// The hall as the player first sees it: the very frame keldora shows first, built by the same
// start-up sequence and compositor, with no window.
#pragma once

#include <functional>
#include <string>

#include "ui/compositor.h"
#include "ui/text.h"

namespace hall_tool {

// Runs keldora's start-up sequence on the hall folder and composes its first frame into
// `frame` (800 × 600). Returns why the program would not start there, or "".
std::string firstFrame(const std::string& folder, ui::TextRasterizer& text, ui::Frame& frame);

// Writes a width × height RGB picture whose pixel (x, y) is `pixel(x, y)` to a PNG file, all or
// nothing. Returns why it could not be written, or "". The platform gives it (libpng).
using PngWriter = std::function<std::string(const std::string& path, int width, int height,
                                            const std::function<ui::Rgb(int, int)>& pixel)>;

// Writes the frame as PNG, each pixel made a `scale` × `scale` square. Returns an error or "".
std::string writeFramePng(const ui::Frame& frame, int scale, const std::string& path, const PngWriter& write);

}  // namespace hall_tool
