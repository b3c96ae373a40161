// A PNG file read back as RGB (libpng's simplified reader, whatever the file's colour type),
// for comparing its pixels with a frame or a screenshot.
#pragma once

#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ui/picture.h"

namespace test_support {

struct PngPicture {
    int width = 0;  // 0: the file could not be read
    int height = 0;
    std::vector<std::uint8_t> rgb;
    ui::Rgb at(int x, int y) const {
        const std::uint8_t* p = &rgb[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 3];
        return {p[0], p[1], p[2]};
    }
};

inline PngPicture readPng(const std::string& path) {
    PngPicture out;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return out;
    image.format = PNG_FORMAT_RGB;
    out.rgb.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, out.rgb.data(), 0, nullptr)) return out;
    out.width = int(image.width);
    out.height = int(image.height);
    return out;
}

}  // namespace test_support
