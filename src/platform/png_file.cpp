#include "platform/png_file.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

namespace platform::png_file {

namespace {

struct WriteError {
    char message[256] = "";
};

void onError(png_structp png, png_const_charp message) {
    auto* error = static_cast<WriteError*>(png_get_error_ptr(png));
    std::snprintf(error->message, sizeof error->message, "%s", message);
    png_longjmp(png, 1);
}
void onWarning(png_structp, png_const_charp) {}

// Writes the rows into an open file; false with `error` filled in when libpng fails.
bool encode(std::FILE* file, int width, int height, const std::vector<std::uint8_t>& rgb, WriteError& error) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, onError, onWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    std::vector<png_bytep> rows(static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y)
        rows[std::size_t(y)] = const_cast<png_bytep>(rgb.data() + std::size_t(y) * std::size_t(width) * 3);
    bool ok = false;
    if (info && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        // The hall is mostly flat colour: the fastest compression keeps it small enough, at a
        // fraction of the default's time.
        png_set_compression_level(png, 1);
        png_set_filter(png, 0, PNG_FILTER_SUB);
        png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_set_rows(png, info, rows.data());
        png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
        ok = true;
    }
    png_destroy_write_struct(&png, info ? &info : nullptr);
    return ok;
}

}  // namespace

std::string write(const std::string& path, int width, int height, const std::function<ui::Rgb(int, int)>& pixel) {
    std::vector<std::uint8_t> rgb(std::size_t(width) * std::size_t(height) * 3);
    std::uint8_t* d = rgb.data();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const ui::Rgb c = pixel(x, y);
            *d++ = c.r, *d++ = c.g, *d++ = c.b;
        }
    // Beside the target, then renamed over it.
    const std::string temporary = path + ".part";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file) return path + ": cannot be written: " + std::strerror(errno);
    WriteError error;
    const bool encoded = encode(file, width, height, rgb, error);
    const bool closed = std::fclose(file) == 0;
    if (!encoded || !closed) {
        std::remove(temporary.c_str());
        return path + ": cannot be written: " + (error.message[0] ? error.message : std::strerror(errno));
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        const std::string why = std::strerror(errno);
        std::remove(temporary.c_str());
        return path + ": cannot be written: " + why;
    }
    return {};
}

bool writePicture(const ui::Picture& picture, const std::string& path, const char* tool) {
    const std::string error =
        write(path, picture.width(), picture.height(), [&](int x, int y) { return picture.rgb(x, y); });
    if (!error.empty()) std::fprintf(stderr, "%s: %s\n", tool, error.c_str());
    return error.empty();
}

}  // namespace platform::png_file
