// Writing a picture as an RGB PNG file, for the tools.
#pragma once

#include <png.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "ui/picture.h"

// Writes `p` to `path`; says why on standard error (naming `tool`) and returns false when it
// cannot.
inline bool writePng(const ui::Picture& p, const std::string& path, const char* tool) {
    std::vector<std::uint8_t> rgb(std::size_t(p.width()) * p.height() * 3);
    for (int y = 0; y < p.height(); ++y)
        for (int x = 0; x < p.width(); ++x) {
            const ui::Rgb c = p.rgb(x, y);
            std::uint8_t* d = &rgb[(std::size_t(y) * p.width() + x) * 3];
            d[0] = c.r, d[1] = c.g, d[2] = c.b;
        }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(p.width());
    image.height = png_uint_32(p.height());
    image.format = PNG_FORMAT_RGB;
    if (!png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr)) {
        std::fprintf(stderr, "%s: cannot write %s: %s\n", tool, path.c_str(), image.message);
        return false;
    }
    return true;
}
