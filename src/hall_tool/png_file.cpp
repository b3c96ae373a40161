/*
 * Gathers a picture in memory by asking `pixel` for each position, row by row from the top left,
 * and has libpng write it as an RGB PNG. An existing target is replaced only by a finished file,
 * so a failed write leaves it as it was.
 */
#include "hall_tool/png_file.h"

#include <png.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace png_file {

std::string write(const std::string& path, int width, int height, const std::function<ui::Rgb(int, int)>& pixel) {
    std::vector<std::uint8_t> rgb(std::size_t(width) * std::size_t(height) * 3);
    std::uint8_t* d = rgb.data();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const ui::Rgb c = pixel(x, y);
            *d++ = c.r, *d++ = c.g, *d++ = c.b;
        }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(width);
    image.height = png_uint_32(height);
    image.format = PNG_FORMAT_RGB;
    // Beside the target, then renamed over it.
    const std::string temporary = path + ".part";
    // The row stride of 0 tells libpng that the rows lie packed, 3 × width bytes each, as filled
    // above.
    if (!png_image_write_to_file(&image, temporary.c_str(), 0, rgb.data(), 0, nullptr)) {
        std::string why = image.message;
        std::remove(temporary.c_str());
        return path + ": cannot be written: " + why;
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        // Taken before std::remove, which may change errno.
        const std::string why = std::strerror(errno);
        std::remove(temporary.c_str());
        return path + ": cannot be written: " + why;
    }
    return {};
}

}  // namespace png_file
