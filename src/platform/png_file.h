// Writing pixels to a PNG file (libpng), all or nothing: the file appears complete or not at all.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "ui/picture.h"

namespace platform::png_file {

// Writes a width × height RGB picture whose pixel (x, y) is `pixel(x, y)`. Returns why it
// could not be written, or "".
std::string write(const std::string& path, int width, int height, const std::function<ui::Rgb(int, int)>& pixel);

// Writes a whole picture; on failure says why on standard error, naming `tool`, and returns
// false.
bool writePicture(const ui::Picture& picture, const std::string& path, const char* tool);

}  // namespace platform::png_file
