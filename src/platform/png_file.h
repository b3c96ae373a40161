// Writing pixels to a PNG file (libpng), all or nothing: the file appears complete or not at all.
// The picture is written into a fresh file of a unique name beside the target (made
// exclusively, never through a link) and renamed over it, so no other file is touched. Only a
// regular file or a new name is replaced: a device, FIFO, socket or folder (also behind a
// link) is refused. The path "-" is standard output, refused when that is a terminal.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/picture.h"

namespace platform::png_file {

// Writes a width × height RGB picture row by row: `row(y, rgb)` fills the 3 × width bytes of
// row y (red, green, blue a pixel), and each row is compressed as it comes, so a picture of any
// size needs one row's memory. Returns why it could not be written, or "".
std::string writeRows(const std::string& path, int width, int height,
                      const std::function<void(int y, std::uint8_t* rgb)>& row);

// The same for a picture of at most 256 colours, written with a palette (a third of the bytes
// to compress, the same pixels): `row(y, indices)` fills the width bytes of row y, each an
// index into `palette`.
std::string writeIndexedRows(const std::string& path, int width, int height, const std::vector<ui::Rgb>& palette,
                             const std::function<void(int y, std::uint8_t* indices)>& row);

// The same with the pixel (x, y) given as `pixel(x, y)`: for small pictures.
std::string write(const std::string& path, int width, int height, const std::function<ui::Rgb(int, int)>& pixel);

// Writes a whole picture; on failure says why on standard error, naming `tool`, and returns
// false.
bool writePicture(const ui::Picture& picture, const std::string& path, const char* tool);

}  // namespace platform::png_file
